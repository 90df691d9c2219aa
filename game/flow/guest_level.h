#pragma once
// A level played from outside the level list: the one on the editor's board, a shared
// link, a level the player made. It plays like any other but moves no progress and banks
// no coins; a level tried from the editor goes back to the editor when it ends.
#include <optional>
#include <string>

#include "engine/core/civil_date.h"
#include "game/flow/level_data.h"

namespace engine {
class Engine;
}

namespace Tagalong {

struct GuestLevel {
    LevelData level;
    bool fromEditor = false;                 // a win, a loss and HOME go back to the editor
    std::optional<engine::CivilDate> daily;  // the daily board of this date (game/flow/daily.h)
};

// The guest the game scene plays when it next loads, or null: then the level list is played.
const GuestLevel* CurrentGuest(engine::Engine& engine);
// The guest for the next loads, without starting anything (a link opened at start).
void SetGuest(engine::Engine& engine, std::optional<GuestLevel> guest);

// A level's name as the top bars show it between their buttons: at most kTitleChars
// characters, a longer one cut short with "..." (a hand-written save, a long file name).
constexpr size_t kTitleChars = 12;
std::string BarTitle(const std::string& name);

// Plays `level` as a guest, under its name as a bar shows it: loading, then play at once,
// past the lobby; a daily board with its date.
void PlayGuest(engine::Engine& engine, LevelData level, bool fromEditor,
               std::optional<engine::CivilDate> daily = std::nullopt);
// The editor's scene, from wherever the flow is (the map's MAKE), with `level` on its board
// when one is given (a saved level opened again), else the board it had.
void OpenEditor(engine::Engine& engine, std::optional<LevelData> level = std::nullopt);
// The level OpenEditor was given, once: the editor takes it as it starts.
std::optional<LevelData> TakeLevelToEdit(engine::Engine& engine);
// From the editor back to the game: loading, then the lobby.
void LeaveEditor(engine::Engine& engine);

}  // namespace Tagalong
