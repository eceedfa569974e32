// Number texts of the record table.
#include "qso/ZkNumberText.h"

#include "qso/ZkTypes.h"

#include <QLocale>

#include <charconv>

namespace vq {
namespace {

[[noreturn]] void failConversion(QByteArrayView text, const char* kind)
{
    throw ZkConversionError("'" + text.toByteArray().toStdString() + "' is not a valid " + kind +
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
    bool ok = false;
    const double value = numberLocale().toDouble(QString::fromLatin1(text.trimmed()), &ok);
    if (!ok || text.trimmed().isEmpty())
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
    bool ok = false;
    const double number = numberLocale().toDouble(QString::fromLatin1(text), &ok);
    if (!ok)
        failConversion(text, "boolean");
    return number != 0;
}

QByteArray formatZkFloat(double value)
{
    return numberLocale().toString(value, 'g', 15).toLatin1();
}

} // namespace vq
