#pragma once

#include <cmath>
#include <limits>

namespace PlaybackNumbers {

// Longest media time taken at face value (about 31 years). Anything larger, or
// not finite, is treated as unknown, so no later conversion to a whole number
// of seconds or milliseconds can overflow.
inline constexpr double maxMediaSeconds = 1e9;

// x when it is a usable time in seconds, else NaN.
[[nodiscard]] inline double usable(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > maxMediaSeconds)
        return std::numeric_limits<double>::quiet_NaN();
    return x;
}

} // namespace PlaybackNumbers
