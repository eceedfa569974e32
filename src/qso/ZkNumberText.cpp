// Number texts of the record table.
#include "qso/ZkNumberText.h"

#include "qso/ZkTypes.h"
#include "utils/QuotedInput.h"

#include <QLocale>

#include <charconv>

namespace vq {
namespace {

// No number text is longer. A longer one fails at once: the locale's parse queries the system
// locale for every character, seconds for a value of megabytes.
constexpr qsizetype kMaxNumberText = 1024;

[[noreturn]] void failConversion(QByteArrayView text, const char* kind)
{
    const QByteArrayView shown = text.first(qMin(text.size(), kMaxQuotedInput));
    throw ZkConversionError("'" + shown.toByteArray().toStdString() +
                            (shown.size() < text.size() ? "..." : "") + "' is not a valid " + kind +
                            " value");
}

const QLocale& numberLocale()
{
    static const QLocale locale = [] {
        QLocale l;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

// The number `text` gives in the locale; false when it gives none.
bool localeNumber(QByteArrayView text, double& value)
{
    bool ok = false;
    if (text.size() <= kMaxNumberText)
        value = numberLocale().toDouble(QString::fromLatin1(text), &ok);
    return ok;
}

} // namespace

std::int64_t parseZkInteger(QByteArrayView text, std::int64_t min, std::int64_t max)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (text.isEmpty() || error != std::errc() || ptr != end || value < min || value > max)
        failConversion(text, "integer");
    return value;
}

double parseZkFloat(QByteArrayView text)
{
    double value = 0;
    if (!localeNumber(text.trimmed(), value) || text.trimmed().isEmpty())
        failConversion(text, "floating point");
    return value;
}

bool parseZkBoolean(QByteArrayView text)
{
    const QByteArray lower = text.toByteArray().toLower();
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    double number = 0;
    if (!localeNumber(text, number))
        failConversion(text, "boolean");
    return number != 0;
}

QByteArray formatZkFloat(double value)
{
    return numberLocale().toString(value, 'g', 15).toLatin1();
}

} // namespace vq
