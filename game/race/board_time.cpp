#include "game/race/board_time.h"

#include <cstdint>
#include <cstdio>

namespace Modules::RaceTools::Scripts {

std::string BoardTime(KestrelTools::Core::TimeSpan time) {
    // a negative span shows its parts without a sign; unsigned keeps the most negative span in range
    const std::uint64_t ticks =
        time.ticks < 0 ? 0u - static_cast<std::uint64_t>(time.ticks) : static_cast<std::uint64_t>(time.ticks);
    constexpr std::uint64_t kTicksPerMs = 10'000;
    const std::uint64_t ms = ticks / kTicksPerMs;
    char out[16];
    std::snprintf(out, sizeof out, "%02u:%02u:%03u", static_cast<unsigned>(ms / 60'000 % 60),
                  static_cast<unsigned>(ms / 1000 % 60), static_cast<unsigned>(ms % 1000));
    return out;
}

}  // namespace Modules::RaceTools::Scripts
