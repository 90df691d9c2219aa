#pragma once
// The daily board: one new level a day, the same for every player, made from the date
// alone (game/level/daily_board.h), so no server is needed. It plays as a guest level
// (game/flow/guest_level.h): it moves no progress and banks no coins. The day's first
// try is scored in "daily_data" (Game::Daily()) from its first move on, so a try left
// unfinished still counts as the day played; every later try is practice.
#include <optional>
#include <string>

#include "engine/core/civil_date.h"
#include "game/flow/daily_data.h"
#include "game/flow/level_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

// Plays `board`, the daily board of `date`: loading, then play at once, past the lobby.
void PlayDaily(engine::Engine& engine, LevelData board, const engine::CivilDate& date);
// The date of the daily board the game scene plays, or none.
std::optional<engine::CivilDate> DailyInPlay(engine::Engine& engine);

// As each try of the daily starts: whether it is the day's scored one.
bool StartDailyTry(engine::Engine& engine);
// Whether the try in play is a daily's scored one, which every player plays unaided: no
// booster is offered in it.
bool DailyTryScored(engine::Engine& engine);
// The try has ended, won with `stars` (0 for a loss) in `moves`: a scored try keeps them as
// the day's result. Whether it was scored.
bool EndDailyTry(engine::Engine& engine, int stars, int moves);

// What the screens show of the daily on `today`: "daily_date", "daily_streak",
// "daily_status", "daily_stars", "daily_play_text", "daily_new" and "daily_shareable".
void ShowDaily(engine::Engine& engine, const engine::CivilDate& today);
// A result to pass on, for people who may not know the game:
// "Tagalong daily 2024-03-15: ★★☆ in 7/9 moves · streak 4". `budget` 0: no limit.
std::string DailyShareText(const engine::CivilDate& date, const DailyData::Day& day, int budget, int streak);

}  // namespace Tagalong
