/*
 * Fills a date mask by plain text replacement: the mask is upper-cased, then each token is
 * replaced, longest first, so "YYYY" is not taken as two "YY" and "MMMM" not as "MMM" and "M".
 * Month names come from two fixed tables indexed by month number.
 */
#include "DateMask.h"

#include <array>

namespace vq {
namespace {

const std::array<const char*, 12> kFullMonths = {"January",   "February", "March",    "April",
                                                 "May",       "Juny",     "July",     "August",
                                                 "September", "October",  "November", "December"};
const std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString monthName(const std::array<const char*, 12>& names, int month)
{
    // Months outside 1 to 12 (0, 13) give an empty name instead of reading outside the table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString twoDigits(int value)
{
    // Pads to width 2 with zeros: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Day value 1.0 (1899-12-31 00:00) and everything before it stand for "no date".
bool laterThanEmptyDate(const QDateTime& date)
{
    const QDate lastEmpty(1899, 12, 31);
    // 1899-12-31 00:00 itself is empty, while 00:01 on that day already counts as a date.
    return date.date() > lastEmpty || (date.date() == lastEmpty && date.time() > QTime(0, 0));
}

} // namespace

QString fullMonthName(int month)
{
    return monthName(kFullMonths, month);
}

QString shortMonthName(int month)
{
    return monthName(kShortMonths, month);
}

QString FormatDateMask(const QString& mask, const QDateTime& date)
{
    if (!date.isValid() || !laterThanEmptyDate(date))
        return {};
    const QDate day = date.date();
    const QString year = QString::number(day.year());
    // Upper-casing first lets "yyyy-mm-dd" work as well; it also upper-cases any literal text in
    // the mask.
    QString result = mask.toUpper();
    result.replace(QLatin1String("YYYY"), year);
    result.replace(QLatin1String("YY"), year.mid(2, 2));
    result.replace(QLatin1String("MMMM"), fullMonthName(day.month()));
    result.replace(QLatin1String("MMM"), shortMonthName(day.month()));
    result.replace(QLatin1String("MM"), twoDigits(day.month()));
    result.replace(QLatin1String("DD"), twoDigits(day.day()));
    return result;
}

QString FormatDateMask(const QString& mask, QDate date)
{
    // Midnight is used, so the date 1899-12-31 gives an empty text and 1900-01-01 is formatted.
    return FormatDateMask(mask, QDateTime(date, QTime(0, 0), Qt::UTC));
}

} // namespace vq
