#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace KestrelTools::Core {

// A signed span of time in 100-nanosecond ticks.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
    // Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

    // [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace KestrelTools::Core
