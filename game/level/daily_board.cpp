#include "game/level/daily_board.h"

#include "game/flow/game.h"

namespace Tagalong {

namespace {

// The bots' draws come from the day too, apart from the board's own: the day's number mixed
// with a constant of its own, never 0 (which would leave them to the run's generator).
int BotsSeed(std::int64_t day) {
    const int seed = static_cast<int>((day ^ 0x6461696c) & 0x7fffffff);
    return seed != 0 ? seed : 1;
}

}  // namespace

std::optional<LevelData> DailyBoard(const engine::CivilDate& date) {
    const std::vector<LevelData>& levels = Game::Levels();
    if (levels.empty()) return std::nullopt;
    const std::int64_t day = engine::DayNumber(date);
    const std::int64_t n = static_cast<std::int64_t>(levels.size());
    LevelData board = levels[static_cast<size_t>(((day % n) + n) % n)];
    board.seed = BotsSeed(day);
    return board;
}

}  // namespace Tagalong
