// Day numbers to calendar dates without a calendar object or a time zone.
#include "utils/DayNumber.h"

namespace vq {
namespace {

// Days from 1 January 1970 back to 30 December 1899.
constexpr std::int64_t kDayNumberOfUnixEpoch = 25569;

} // namespace

CivilDate civilFromDayNumber(std::int64_t dayNumber)
{
    // Counted in eras of 400 years from 1 March of year 0, so leap days fall at the end of a year.
    const std::int64_t z = dayNumber - kDayNumberOfUnixEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 = March
    CivilDate date;
    date.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = int(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

} // namespace vq
