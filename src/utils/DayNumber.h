// Day numbers (whole days since 30 December 1899): their origin, and calendar dates of them by
// integer arithmetic.
#pragma once

#include <QDate>

#include <cstdint>

namespace vq {

// Day number 0, the origin of every stored date value: 30 December 1899.
inline QDate dayNumberEpoch()
{
    return QDate(1899, 12, 30);
}

// The day number of `date` (whole days since dayNumberEpoch()).
inline qint64 dayNumberOf(const QDate& date)
{
    return dayNumberEpoch().daysTo(date);
}

struct CivilDate
{
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
};

// The proleptic Gregorian date of a day number, as QDate gives it from year 1 on.
CivilDate civilFromDayNumber(std::int64_t dayNumber);

} // namespace vq
