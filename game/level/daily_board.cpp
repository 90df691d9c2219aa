#include "game/level/daily_board.h"

#include "game/flow/game.h"

namespace Tagalong {

std::optional<LevelData> DailyBoard(const engine::CivilDate& date) {
    const std::vector<LevelData>& levels = Game::Levels();
    if (levels.empty()) return std::nullopt;
    const std::int64_t day = engine::DayNumber(date);
    const std::int64_t n = static_cast<std::int64_t>(levels.size());
    return levels[static_cast<size_t>(((day % n) + n) % n)];
}

}  // namespace Tagalong
