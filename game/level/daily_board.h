#pragma once
// The daily board of a date: the same level on every player's machine that day, made from
// the date alone, with its bots' draws seeded from the day too, so two players making the
// same swipes see the same moves.
#include <optional>

#include "engine/core/civil_date.h"
#include "game/flow/level_data.h"

namespace Tagalong {

// None when there is nothing to make it from.
std::optional<LevelData> DailyBoard(const engine::CivilDate& date);

}  // namespace Tagalong
