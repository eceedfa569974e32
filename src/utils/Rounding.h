// The program's one rounding rule: to the nearest integer, halves to the even neighbour.
#pragma once

#include <cmath>
#include <limits>

namespace vq {

// Rounds `value` to the nearest integer; an exact half goes to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2), whatever the floating-point rounding mode is. Values beyond the range
// of int saturate at its limits and NaN gives 0, so no caller meets undefined behaviour.
inline int roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    const long double lower = std::floor(value);
    const long double fraction = value - lower;
    long long result = static_cast<long long>(lower);
    if (fraction > 0.5L || (fraction == 0.5L && result % 2 != 0))
        ++result;
    return static_cast<int>(result);
}

} // namespace vq
