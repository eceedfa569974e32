/*
 * Reads integers, decimals and yes/no answers from text. parseInt gives no value on bad input, and
 * StrToIntDefault and TextToFloatDefault put a default in its place. parseInt accepts decimal or
 * hexadecimal ("$" or "0x") digits through parseDigits, which checks each digit against the base
 * and the limit as it goes.
 */
#include "NumberText.h"

#include <QLocale>

#include <limits>

namespace vq {
namespace {

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    // 16 is above every base used, so any non-digit fails the `digit >= base` test.
    return 16;
}

// Unsigned digits of one base; no value when there are none, a stray character or more than
// `limit`.
std::optional<quint64> parseDigits(QStringView digits, int base, quint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c.unicode());
        if (digit >= base)
            return std::nullopt;
        value = value * base + quint64(digit);
        // The limit is checked after every digit, so with a 32-bit limit the value stays far
        // inside 64 bits and cannot overflow.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseInt(QStringView text)
{
    // Only spaces and tabs before the sign are skipped; a trailing blank fails the parse, and the
    // sign must come before "$" or "0x".
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);

    std::optional<quint64> magnitude;
    if (text.startsWith(u'$'))
        magnitude = parseDigits(text.sliced(1), 16, 0xFFFFFFFFu);
    else if (text.startsWith(u"0x", Qt::CaseInsensitive))
        magnitude = parseDigits(text.sliced(2), 16, 0xFFFFFFFFu);
    else
        magnitude = parseDigits(text, 10, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude)
        return std::nullopt;
    // Hexadecimal digits are a 32-bit pattern; the sign then negates that value.
    const quint32 bits = quint32(*magnitude);
    // Hexadecimal wraps as a 32-bit pattern: "$FFFFFFFF" is -1, "-$1" is -1 and "-$FFFFFFFF" is 1.
    return int(negative ? 0u - bits : bits);
}

int StrToIntDefault(QStringView text, int defaultValue)
{
    return parseInt(text).value_or(defaultValue);
}

double TextToFloatDefault(QStringView text, double defaultValue)
{
    const QString localeSeparator = QLocale().decimalPoint();
    QString kept;
    kept.reserve(text.size());
    // Keeps only "-", ASCII digits and separators, and every "," or "." becomes ".": "1 234,5 kg"
    // becomes "1234.5", but "1,234.5" becomes "1.234.5", which fails and gives the default.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            kept += c;
        else if (c == u',' || c == u'.')
            kept += u'.';
        else if (!localeSeparator.isEmpty() && text.sliced(i).startsWith(localeSeparator)) {
            kept += u'.';
            i += localeSeparator.size() - 1;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(kept, &ok);
    return ok ? value : defaultValue;
}

std::optional<bool> YesNoToBool(QStringView text)
{
    const QString upper = text.toString().toUpper();
    // Words must match exactly after upper-casing, with no trimming; numbers are trimmed, so " 1 "
    // is true, "0.0" is false and any other text gives no value.
    if (upper == QString::fromUtf8("ДА") || upper == QLatin1String("TRUE"))
        return true;
    if (upper == QString::fromUtf8("НЕТ") || upper == QLatin1String("FALSE"))
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(upper.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

} // namespace vq
