// The screens driven through the headless runner, as a player would.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

// The tap at frame 40 starts the level, and the swipe from frame 60 falls on the joystick that
// covers it.
TEST(UiRun, ASwipeOnTheJoystickReachesThePlayState) {
    const testing_support::TempDir dir;
    // 320 dpi: 160 px is half an inch
    std::ofstream(dir / "swipe.txt") << "40 tap PlayButton\n"
                                        "60 press 360 700\n"
                                        "62 move 440 700\n"
                                        "64 move 520 700\n"
                                        "66 release 520 700\n";
    // The script's stream is a temporary, closed at the end of its statement, so the file is
    // complete before the program reads it. Seventy frames leave a few after the release at 66.
    auto run = RunTagalong("--headless --frames 70 --dpi 320 --save " + dir.Arg("save.json") + " --script " +
                           dir.Arg("swipe.txt"));
    ASSERT_EQ(run.status, 0) << run.out;
    // Moves are measured in inches from the press: 440 - 360 = 80 px at 320 dpi is 0.25, printed
    // as 0.2, and 160 px is 0.5. The button's four lines form one string because their order
    // counts, the sound coming before the signal.
    for (const char* part : {
             "warning: Trace:    LobbyCanvas (KestrelTools.Binders.ZBindCanvas): canvas_lobby_visible = True\n",
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): three lines that follow one another
             "warning: Trace:    PlayButton (KestrelTools.Controls.ZButtonEvent): sound_play - button\n"
             "warning: Trace:    PlayButton (KestrelTools.Controls.ZButtonFSM) FSM.Signal(btn_play)\n"
             "warning: Trace:    Signal btn_play\n"
             "log: Info:    FSM.Go States.SPlay\n",
             "warning: Trace:    GameplayCanvas (KestrelTools.Binders.ZBindCanvas): hud_visible = True\n",
             "warning: Trace:    Signal Joystick Press (0.0, 0.0)\n",
             "warning: Trace:    Signal Joystick Move (0.2, 0.0)\n",
             "warning: Trace:    Signal Joystick Move (0.5, 0.0)\n",
             "warning: Trace:    Signal Joystick Release (0.5, 0.0)\n",
         })
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n---\n" << run.out;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("has no handler for Joystick"), std::string::npos) << "every signal reached the play state";
}

}  // namespace
