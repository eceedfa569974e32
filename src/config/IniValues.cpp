// Parsing of integer and boolean ini values.
#include "IniValues.h"

#include <cmath>

namespace vq {
namespace {

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

// Unsigned digits of one base; nullopt when empty, not all digits, or above `limit`.
std::optional<quint64> parseDigits(QStringView digits, int base, quint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = hexDigit(c);
        if (!digit || *digit >= base)
            return std::nullopt;
        value = value * base + quint64(*digit);
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseIniInteger(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    std::optional<quint64> magnitude;
    if (text.startsWith(u'$')) {
        magnitude = parseDigits(text.sliced(1), 16, 0xFFFFFFFFu);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        magnitude = parseDigits(text.sliced(2), 16, 0xFFFFFFFFu);
    } else {
        magnitude = parseDigits(text, 10, negative ? 0x80000000u : 0x7FFFFFFFu);
        if (magnitude && negative)
            return int(-qint64(*magnitude));
        return magnitude ? std::optional<int>(int(*magnitude)) : std::nullopt;
    }
    if (!magnitude)
        return std::nullopt;
    const auto pattern = quint32(*magnitude);
    return int(negative ? quint32(0u - pattern) : pattern);
}

std::optional<bool> parseIniBool(QStringView text)
{
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    const QString upper = text.toString().toUpper();
    bool isNumber = false;
    const double number = upper.toDouble(&isNumber);
    if (isNumber && std::isfinite(number))
        return number != 0.0;
    if (upper == u"TRUE")
        return true;
    if (upper == u"FALSE")
        return false;
    return std::nullopt;
}

QString iniBoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace vq
