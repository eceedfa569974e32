// Calendar dates of day numbers (whole days since 30 December 1899) by integer arithmetic.
#pragma once

#include <cstdint>

namespace vq {

struct CivilDate
{
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
};

// The proleptic Gregorian date of a day number, as QDate gives it from year 1 on.
CivilDate civilFromDayNumber(std::int64_t dayNumber);

} // namespace vq
