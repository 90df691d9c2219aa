// The whole game played through its own screens in the headless runner: taps on
// the buttons and a finger's swipe on the joystick, from the lobby to the next level.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

TEST(PlayByUi, FromTheLobbyToTheNextLevelByTapsAndSwipes) {
    const testing_support::TempDir dir;
    // on the frame after PLAY, while the lobby is still sliding away, a swipe of half an
    // inch downwards at 320 dpi; then left over the coin and up into the first level's bot
    std::ofstream(dir / "play.txt") << "3 tap PlayButton\n"
                                       "4 press 360 700\n5 move 360 780\n6 move 360 860\n7 release 360 860\n"
                                       "40 press 400 900\n41 move 320 900\n42 move 240 900\n43 release 240 900\n"
                                       "75 press 360 900\n76 move 360 820\n77 move 360 740\n78 release 360 740\n"
                                       "170 tap ResultButton\n"
                                       "190 dump level_title total_coins is_playing\n";
    auto r = RunTagalong("--headless --frames 191 --save " + dir.Arg("save.json") + " --script " + dir.Arg("play.txt"));
    ASSERT_EQ(r.status, 0);
    auto at = [&](const std::string& line) { return r.out.find(line); };
    const size_t play = at("log: Info:    FSM.Go States.SPlay");
    const size_t move = at("log: Debug:    Move(False)");
    const size_t win = at("log: Info:    FSM.Go States.SResult");
    ASSERT_NE(play, std::string::npos) << r.out;
    ASSERT_NE(move, std::string::npos) << "the swipe moved the runner";
    ASSERT_NE(win, std::string::npos) << "the swipes won the level";
    EXPECT_LT(play, move);
    EXPECT_LT(move, win);
    EXPECT_NE(r.out.find("data: level_title = LEVEL 1\ndata: total_coins = 2\ndata: is_playing = True\n", win),
              std::string::npos)
        << "NEXT leads straight into the next level";
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out.substr(r.out.find("error: "), 300);
}

TEST(PlayByKeys, ReturnConfirmsEscapeOpensAndClosesThePauseAndTheArrowsSwipe) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "keys.txt") << "3 key-down Return\n4 key-up Return\n"  // PLAY
                                       // down, left and up: the level is won
                                       "30 axis Vertical -1\n32 axis Vertical 0\n"
                                       "60 axis Horizontal -1\n62 axis Horizontal 0\n"
                                       "95 axis Vertical 1\n97 axis Vertical 0\n"
                                       "180 key-down Space\n181 key-up Space\n"    // NEXT
                                       "200 key-down Escape\n201 key-up Escape\n"  // pause
                                       "204 key-down Escape\n205 key-up Escape\n"  // and close it
                                       "208 key-down Escape\n209 key-up Escape\n"  // pause again
                                       "212 key-down Return\n213 key-up Return\n"  // continue
                                       "216 dump level_title is_playing\n";
    auto r = RunTagalong("--headless --frames 217 --save " + dir.Arg("save.json") + " --script " + dir.Arg("keys.txt"));
    ASSERT_EQ(r.status, 0);
    std::string states;
    for (size_t at = r.out.find("FSM.Go States."); at != std::string::npos; at = r.out.find("FSM.Go States.", at + 1))
        states += r.out.substr(at + 14, r.out.find('\n', at) - at - 14) + " ";
    // each press of Escape does one thing: opens the pause, or closes it
    EXPECT_EQ(states, "SInit SLoad SLobby SPlay SResult SLoad SLobby SPlay SMessage SPlay SMessage SPlay ");
    EXPECT_NE(r.out.find("data: level_title = LEVEL 1\ndata: is_playing = True\n"), std::string::npos) << r.out;
}

// In the first frames the loading overlay still fades out over the lobby; a tap
// that it takes instead of PLAY must say so.
TEST(PlayByUi, ATapOfPlayInTheFirstFramesPlaysOrSaysWhyNot) {
    const testing_support::TempDir dir;
    for (int frame = 2; frame <= 8; ++frame) {
        std::ofstream(dir / "tap.txt") << frame << " tap PlayButton\n";
        auto r = RunTagalong("--headless --frames 30 --script " + dir.Arg("tap.txt"));
        const bool played = r.out.find("FSM.Go States.SPlay") != std::string::npos;
        const bool said = r.out.find("error: tap PlayButton: ") != std::string::npos;
        EXPECT_NE(played, said) << "a tap at frame " << frame << ":\n"
                                << r.out.substr(std::min(r.out.size(), r.out.find("SLobby")));
    }
}

}  // namespace
