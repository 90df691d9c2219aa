#pragma once
// What the player hears of the saves: another window or tab of the game has the same save
// open (each then writes only what it changed, so both play on safely), or what is won
// is not being saved (storage is full, or refuses writes). Each is an alert on the play
// screens and a word on the editor's note ("saves_notice"), with a console line; one
// raised before the first scene is shown once it is up, past the loading screen.
#include <string>

namespace engine {
class Engine;
struct SettingsNotice;
}  // namespace engine

namespace Tagalong {

// Listens to `engine`'s stored settings for the run; Game::Install calls it.
void WatchSaves(engine::Engine& engine);
// The words for a notice: as the alert shows them (in lines of its own), and as one line
// for the console and the editor's note (at most its 58 characters).
struct NoticeWords {
    std::string alert, line;
};
NoticeWords WordsFor(const engine::SettingsNotice& notice);

}  // namespace Tagalong
