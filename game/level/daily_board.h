#pragma once
// The daily board of a date: the same level on every player's machine that day, made from the
// date alone by the level maker, with the recipe of its weekday (content/recipes/daily-monday
// … daily-sunday) and the day's number as its seed; the bots' draws are seeded from the day
// too, so two players making the same swipes see the same moves.
#include <optional>

#include "engine/core/civil_date.h"
#include "game/flow/level_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// None, with an error line, when the weekday's recipe cannot be read or makes no board.
// Made once a run for each date.
std::optional<LevelData> DailyBoard(engine::Engine& engine, const engine::CivilDate& date);
// The recipe a date's board is made from: "daily-monday" … "daily-sunday".
const char* DailyRecipe(const engine::CivilDate& date);

}  // namespace Tagalong
