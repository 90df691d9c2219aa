/*
 * Converts seconds to 100-nanosecond ticks and prints a tick count as clock text, in integer
 * arithmetic so that no tick is lost.
 */
#include "toolkit/core/time_span.h"

#include <cmath>
#include <cstdio>

namespace KestrelTools::Core {

// Ties round away from zero; 1.5 gives 15,000,000 ticks.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan{static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond))};
}

// For example, -937,845,000,000 ticks split into 93,784 seconds and a fraction of 5,000,000, which
// prints "-1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    // unsigned magnitude: the most negative span has no positive counterpart
    const bool negative = ticks < 0;
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t perSecond = kTicksPerSecond;
    const std::uint64_t fraction = t % perSecond;
    const std::uint64_t seconds = t / perSecond;
    const std::uint64_t days = seconds / 86400;
    // room for the longest span, "-10675199.02:48:05.4775808", so no write is cut short
    char buf[64];
    size_t n = 0;
    if (negative) buf[n++] = '-';
    if (days)
        n +=
            static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days)));
    n += static_cast<size_t>(
        std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600 % 24),
                      static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60)));
    // Padded to seven digits because a second has 10,000,000 ticks: 500 ticks print ".0000500",
    // and a whole second prints no fraction.
    if (fraction) std::snprintf(buf + n, sizeof buf - n, ".%07u", static_cast<unsigned>(fraction));
    return buf;
}

}  // namespace KestrelTools::Core
