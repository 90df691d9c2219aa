#include "game/level/daily_board.h"

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/level/level_generator.h"

namespace Tagalong {

namespace {

// The bots' draws come from the day too, apart from the board's own: the day's number mixed
// with a constant of its own, never 0 (which would leave them to the run's generator).
int BotsSeed(std::int64_t day) {
    const int seed = static_cast<int>((day ^ 0x6461696c) & 0x7fffffff);
    return seed != 0 ? seed : 1;
}

// A board takes the level maker a few milliseconds: each date's is made once a run.
struct DailyBoards {
    explicit DailyBoards(engine::Engine&) {}
    std::map<std::int64_t, std::optional<LevelData>> made;
};

}  // namespace

const char* DailyRecipe(const engine::CivilDate& date) {
    static constexpr const char* kDays[] = {"daily-monday", "daily-tuesday",  "daily-wednesday", "daily-thursday",
                                            "daily-friday", "daily-saturday", "daily-sunday"};
    return kDays[engine::Weekday(date)];
}

std::optional<LevelData> DailyBoard(engine::Engine& engine, const engine::CivilDate& date) {
    const std::int64_t day = engine::DayNumber(date);
    auto& made = engine.Service<DailyBoards>().made;
    if (auto it = made.find(day); it != made.end()) return it->second;
    std::optional<LevelData> board;
    const std::string recipeName = std::string("recipes/") + DailyRecipe(date);
    if (!engine.resources.Exists(recipeName, ".json"))
        engine.console.Error(engine.resources.DisplayPath(recipeName, ".json") +
                             " is missing: there is no daily board for " + engine::DateText(date));
    else if (const auto recipe = engine.resources.LoadRecord<LevelRecipe>(recipeName)) {
        if (auto level = GenerateLevel(static_cast<std::uint64_t>(day), *recipe, Game::Settings().suicideChance)) {
            board = std::move(level->level);
            board->seed = BotsSeed(day);
        } else {
            engine.console.Error(engine.resources.DisplayPath(recipeName, ".json") + ": no board of its " +
                                 std::to_string(recipe->tries) + " passes for " + engine::DateText(date));
        }
    }
    return made.emplace(day, std::move(board)).first->second;
}

}  // namespace Tagalong
