/*
 * Runs the daily screen: its visibility key shows or hides it, and two button events play today's
 * board or share a day's result. Closing goes through the key as well, so shown_ follows what Show
 * is told instead of being cleared by hand. Both buttons start from a date and get their board
 * from DailyBoard, and a failure the player should know of ends in Tell.
 */
#include "game/screens/daily_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "game/flow/daily.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/level/daily_board.h"
#include "game/level/level_link.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/locale.h"

namespace Tagalong {

using KestrelTools::Core::Handler;
using KestrelTools::Core::Text;

void DailyScreen::OnStart() {
    Game::Data().Bind(Keys::kCanvasDailyVisible, Handler<bool>::Of<&DailyScreen::Show>(this));
    Game::Event().Bind(Events::kDailyPlay, Handler<std::string>::Of<&DailyScreen::OnPlay>(this));
    Game::Event().Bind(Events::kDailyShare, Handler<std::string>::Of<&DailyScreen::OnShare>(this));
    // A binding hears of later changes only, so without this read OnFrame would ignore Escape on a
    // screen that was already open.
    shown_ = Game::Data().Get(Keys::kCanvasDailyVisible, false);  // opened as the scene started
}

void DailyScreen::OnFrame() {
    if (!shown_) return;
    const auto& input = engine().input;
    if (input.GetKeyUp(engine::KeyCode::Escape) || input.GetKeyUp(engine::KeyCode::Backspace))
        Game::Data().Set(Keys::kCanvasDailyVisible, false);
}

void DailyScreen::Show(const bool& visible) {
    shown_ = visible;
    if (visible) ShowDaily(engine(), engine().application.Today());
}

void DailyScreen::OnPlay(const Text&) {
    // Today is read once, so the board and the date it is played under agree even if midnight
    // passes between the calls.
    const engine::CivilDate today = engine().application.Today();
    std::optional<LevelData> board = DailyBoard(engine(), today);
    if (!board) return Tell("NO DAILY BOARD");  // the error line has said why
    PlayDaily(engine(), std::move(*board), today);
}

void DailyScreen::OnShare(const Text&) {
    // The daily in play comes before today's: a board begun before midnight is shared under its
    // own date, with that day's result and streak.
    const std::optional<engine::CivilDate> inPlay = DailyInPlay(engine());
    const engine::CivilDate date = inPlay ? *inPlay : engine().application.Today();
    const DailyData::Day* day = Game::Daily().Find(date);
    const std::optional<LevelData> board = DailyBoard(engine(), date);
    if (!day || !board) return;  // nothing played that day: SHARE is not shown
    // in the player's language: whoever it goes to most likely reads it too
    const std::string text = KestrelTools::Core::Locale::Get(
        engine(), DailyShareText(date, *day, board->moves, Game::Daily().StreakOn(date)));
    // An empty result means there is no way to share here; otherwise it is a word for how the text
    // went out. The chain below knows three of these words and shows SHARED for the rest.
    const std::optional<std::string> told = engine().application.ShareText(text, LevelLinkFragment(*board));
    if (!told) {
        engine().console.Error("This build has no way to pass the daily's result on");
        return Tell("CANNOT SHARE HERE");
    }
    engine().console.Log("Daily result " + *told + ": " + text);
    // the share sheet, or a runner's printout, takes it from here
    Tell(*told == "copied"                ? "COPIED"
             : *told == "not copied"      ? "NOT COPIED"
             : *told == "shown on screen" ? "SHOWN ON SCREEN"
                                          : "SHARED");
}

void DailyScreen::Tell(const std::string& words) {
    KestrelTools::Utils::AlertParams::Build(words).SetTime(1.2f).Show(Game::Event(engine()));
}

}  // namespace Tagalong
