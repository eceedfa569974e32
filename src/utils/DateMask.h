// Dates written through masks such as "YYYY-MM-DD" or "DD-MMM-YYYY".
#pragma once

#include <QDateTime>
#include <QString>

namespace vq {

// Month names, the same for every locale; index 1 to 12 ("Juny" is the sixth full name).
QString fullMonthName(int month);
QString shortMonthName(int month);

// The mask in upper case with, in this order, every "YYYY" replaced by the year, "YY" by the
// year's last two digits, "MMMM" by the full and "MMM" by the short month name, "MM" by the month
// and "DD" by the day as two digits. A date not later than 1899-12-31 00:00 (or an invalid one)
// gives an empty text.
QString FormatDateMask(const QString& mask, const QDateTime& date);
QString FormatDateMask(const QString& mask, QDate date);

} // namespace vq
