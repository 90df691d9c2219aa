// The built game under SDL's offscreen driver: a real GL context through EGL
// with Mesa's software rasteriser, no display needed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tests/support/paths.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunTagalong;

// Shell environment put before the game's command line; the last part of
// BadUseAndMissingDisplaysFailClearly passes its own instead, to take the display away.
const char* const kOffscreen = testing_support::kOffscreenWindow;

// Each test gets its own temporary folder. It runs the game through Shoot, reads the PNG back with
// Load, then checks single pixels or counts those in a band of rows that pass a colour predicate.
// Thresholds are loose, so small drawing changes pass while a missing or misplaced element fails.
class Screenshot : public ::testing::Test {
protected:
    // Plain path for opening files from the test itself; it is not quoted, so on a command line it
    // goes through Quoted, or dir_.Arg is used instead.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Runs within one test share the same settings.json, and `extra` comes last on the command
    // line. The caller checks the status, since some tests expect a failure.
    testing_support::RunResult Shoot(const std::string& png, const std::string& extra = "") {
        return RunTagalong("--screenshot " + Quoted(png) + " --save " + dir_.Arg("settings.json") + " " + extra, true,
                           kOffscreen);
    }
    testing_support::TempDir dir_;
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Four bytes per pixel, row by row from the top: in a 450-wide image (10, 150) starts at byte
    // (150 * 450 + 10) * 4 = 270040. There is no range check, so x and y must lie inside the
    // image.
    const unsigned char* at(int x, int y) const { return &rgba[static_cast<size_t>(y * width + x) * 4]; }
    // Pixels in rows [y0, y1) that `match`.
    template <class Match>
    int Count(int y0, int y1, Match match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x)
                if (match(at(x, y))) ++n;
        return n;
    }
};

// A file that can't be opened leaves the size at zero and no pixels, which is why tests assert the
// size before they read fixed positions.
Pixels Load(const std::string& path) {
    Pixels p;
    int channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which the stride
    // in at() relies on; `channels` gets the file's own count and isn't used.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

// A scene of our own: a floor with walls, a runner, two bots and a knocked-out
// one, a particle burst, and two canvases (a higher one listed first).
const std::string kFixture = (testing_support::SourceRoot() / "tests/fixtures/render_scene").string();
// Built from kFixture, so it must stay below it: constants at namespace scope are initialised from
// top to bottom.
const std::string kScene = "--content " + Quoted(kFixture) + " --scene LevelEditor";

// Pale blue, with blue more than 25 above red: (150, 200, 240) passes, while white fails because
// its red is not below 220.
bool Sky(const unsigned char* c) { return c[2] > 220 && c[0] > 90 && c[0] < 220 && c[1] > 170 && c[2] > c[0] + 25; }
// Compares channels with each other and sets no brightness, so both shades of the board's tiles
// pass.
bool Grass(const unsigned char* c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; }
bool RunnerOrange(const unsigned char* c) { return c[0] > 170 && c[1] < 140 && c[2] < 110; }
bool BotBlue(const unsigned char* c) { return c[2] > 170 && c[1] < 165 && c[0] < 130; }
// Middling brightness with nearly equal channels, blue given a little more room: (120, 125, 135)
// passes with differences of 5 and 10.
bool Grey(const unsigned char* c) {
    return c[0] > 70 && c[0] < 180 && std::abs(c[0] - c[1]) < 10 && std::abs(c[1] - c[2]) < 14;
}
bool Ink(const unsigned char* c) { return c[0] < 90 && c[1] < 90 && c[2] < 120; }  // the labels' dark purple
// Overlaps BotBlue, for instance at (120, 80, 200); the scene test keeps them apart by place,
// counting bots in rows 180 to 599 and reading the badge at row 60.
bool Badge(const unsigned char* c) { return c[0] > 110 && c[0] < 170 && c[1] < 100 && c[2] > 180; }
bool Gold(const unsigned char* c) { return c[0] > 220 && c[1] > 160 && c[1] < 210 && c[2] < 90; }
bool White(const unsigned char* c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; }

TEST_F(Screenshot, TheSceneShowsFloorFiguresAndCanvasesInTheirOrder) {
    std::string png = Path("shot.png");
    auto r = Shoot(png, kScene + " --frames 20");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no refresh rate reported"), std::string::npos) << "the offscreen driver reports none";
    // Any mention of the word in the output fails this, not just one particular message.
    EXPECT_EQ(r.out.find("font"), std::string::npos) << "a scene folder without the font borrows the game's: " << r.out;
    Pixels p = Load(png);
    ASSERT_EQ(p.width, 450) << "the default window is portrait 450x800";
    ASSERT_EQ(p.height, 800);
    // 360000 pixels. Grass must then cover more than 72000 of the 189000 in the middle rows, and
    // each shade more than 18000.
    const int all = p.width * p.height;
    // the sky above and below the board, the board in the middle, tiled in two shades
    EXPECT_TRUE(Sky(p.at(10, 150)) && Sky(p.at(440, 650)));
    EXPECT_GT(p.Count(180, 600, Grass), all / 5);
    // Light tiles have green from 221 up and dark ones from 196 to 214. The gap between keeps a
    // pixel from counting twice, and a board of one flat shade fails one of the two checks.
    int light = p.Count(180, 600, [](const unsigned char* c) { return Grass(c) && c[1] > 220; });
    int dark = p.Count(180, 600, [](const unsigned char* c) { return Grass(c) && c[1] > 195 && c[1] < 215; });
    EXPECT_GT(light, all / 20);
    EXPECT_GT(dark, all / 20);
    // every figure's colour is on the board and nowhere else
    EXPECT_GT(p.Count(180, 600, RunnerOrange), 400);
    EXPECT_GT(p.Count(180, 600, BotBlue), 300);
    EXPECT_GT(p.Count(180, 600, Grey), 150) << "the knocked-out bot is tinted grey";
    EXPECT_EQ(p.Count(0, 180, RunnerOrange) + p.Count(620, 800, RunnerOrange), 0);
    // labels have ink: the title in the bar, the hint near the bottom
    EXPECT_GT(p.Count(25, 95, Ink), 800);
    EXPECT_GT(p.Count(700, 780, Ink), 800);
    // the badge's canvas sorts above the bar's although it comes first
    EXPECT_TRUE(Badge(p.at(400, 60))) << int(p.at(400, 60)[0]) << "," << int(p.at(400, 60)[1]);
    EXPECT_TRUE(White(p.at(300, 40)));
    // the meter is filled six tenths from the left
    EXPECT_TRUE(Gold(p.at(100, 80)));
    EXPECT_TRUE(Gold(p.at(250, 80)));
    // With gold at 250 and white here, the end of the fill must lie between the two points.
    EXPECT_TRUE(White(p.at(300, 80)));
}

TEST_F(Screenshot, AnEmptySceneIsJustTheSky) {
    std::string png = Path("empty.png");
    ASSERT_EQ(Shoot(png, "--content " + Quoted(kFixture) + " --scene Empty --frames 2").status, 0);
    Pixels p = Load(png);
    ASSERT_EQ(p.width, 450);
    EXPECT_EQ(p.Count(0, 800, Sky), p.width * p.height)
        << "the gradient fills the window; an empty scene draws nothing";
}

TEST_F(Screenshot, FramesAreExactlyOneOverFpsLongSoShotsRepeat) {
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(Shoot(Path("a.png"), kScene + " --frames 20 --screen 90x160").status, 0);
    ASSERT_EQ(Shoot(Path("b.png"), kScene + " --frames 20 --screen 90x160").status, 0);
    // Also 20 frames, but each a tenth of a second long, so the run covers 2 seconds of game time.
    ASSERT_EQ(Shoot(Path("c.png"), kScene + " --frames 20 --fps 10 --screen 90x160").status, 0);
    // Two missing files would both read as empty strings and compare equal below; the width proves
    // a picture was written.
    EXPECT_EQ(Load(Path("a.png")).width, 90);
    EXPECT_EQ(bytes(Path("a.png")), bytes(Path("b.png")));
    EXPECT_NE(bytes(Path("a.png")), bytes(Path("c.png"))) << "the figures move with time";
}

TEST_F(Screenshot, ARecordedSessionIsAScriptTheHeadlessRunnerTakes) {
    std::string script = Path("session.txt");
    ASSERT_EQ(Shoot(Path("r.png"), "--frames 2 --record " + Quoted(script)).status, 0);
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    // rfind from position 0 can only match at the very start, so this is a starts-with test.
    EXPECT_EQ(first.rfind("# recorded by tagalong", 0), 0u) << first;
    // Called directly because Shoot would add --screenshot and the offscreen window.
    auto r = RunTagalong("--headless --frames 2 --script " + Quoted(script), true);
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Screenshot, BadUseAndMissingDisplaysFailClearly) {
    // Bad arguments exit with 2; the failures of a run further down exit with 1.
    auto r = Shoot(Path("x.png"), "--frames 0");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--screenshot needs --frames"), std::string::npos) << r.out;
    r = Shoot(Path("no/such/dir/x.png"), "--frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(Path("quit.txt")) << "2 quit\n";
    // Five frames count from 0 to 4, so quitting at frame 2 falls short of frame 4, and no picture
    // may be left behind.
    r = Shoot(Path("q.png"), "--frames 5 --script " + dir_.Arg("quit.txt"));
    EXPECT_EQ(r.status, 1) << "a run that ends before its last frame";
    EXPECT_NE(r.out.find("the run ended at frame 2, before frame 4"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(Path("q.png")));
    r = RunTagalong("--frames 1", true, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

// The shipped game itself, as a player first sees it and then plays it.
bool PlayGreen(const unsigned char* c) { return c[1] > 140 && c[0] < 90 && c[2] < 120; }
bool TitleYellow(const unsigned char* c) { return c[0] > 220 && c[1] > 170 && c[2] < 90; }
bool Board(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }  // the floor's light cells

TEST_F(Screenshot, TheLobbyShowsTheTitleAndThePlayButton) {
    std::string png = Path("lobby.png");
    ASSERT_EQ(Shoot(png, "--frames 40 --screen 360x640").status, 0);
    Pixels p = Load(png);
    ASSERT_EQ(p.height, 640);
    EXPECT_GT(p.Count(80, 180, TitleYellow), 1500) << "the title in the upper band";
    EXPECT_GT(p.Count(430, 560, PlayGreen), 12000) << "a big green play button in the lower half";
    // above the coins and the LEVELS button, whose bronze and orange are the runner's
    EXPECT_EQ(p.Count(0, 320, RunnerOrange), 0) << "the lobby covers the board";
}

// Sums the differences of red, green and blue and ignores alpha: (100, 100, 100) and (110, 110,
// 110) differ by exactly 30 and still count as alike.
bool Apart(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
}

TEST_F(Screenshot, ALandscapeWindowShowsThePhoneScreenUprightInTheMiddle) {
    ASSERT_EQ(Shoot(Path("wide.png"), "--frames 40 --screen 1280x720").status, 0);
    ASSERT_EQ(Shoot(Path("tall.png"), "--frames 40 --screen 405x720").status, 0);
    const Pixels wide = Load(Path("wide.png")), tall = Load(Path("tall.png"));
    ASSERT_EQ(wide.width, 1280);
    ASSERT_EQ(tall.width, 405);
    int differ = 0, besideLit = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const unsigned char* c = wide.at(x, y);
            // The column is 720 * 9 / 16 = 405 wide. Half of the remaining 875 is 437.5, so it
            // starts at 437 and ends before 842, and column x matches x - 437 in the portrait
            // shot.
            if (x < 437 || x >= 842)
                besideLit += c[0] + c[1] + c[2] > 3 * 60;
            else
                differ += Apart(c, tall.at(x - 437, y));
        }
    }
    EXPECT_EQ(besideLit, 0) << "the bands beside the column are plain and dark";
    // a few edge pixels of the glyphs round differently at another offset
    EXPECT_LT(differ, 100) << "the column is the portrait screen of its size, not stretched";
    EXPECT_GT(tall.Count(0, 720, PlayGreen), 10000) << "with PLAY on it";
}

// The first row from the top with a band of the title's yellow.
int TitleTop(const Pixels& p) {
    // More than 20 yellow pixels in a single row are needed, so a few stray ones don't pass for
    // the title. Without such a row the result is -1, which the caller's checks reject.
    for (int y = 0; y < p.height; ++y)
        if (p.Count(y, y + 1, TitleYellow) > 20) return y;
    return -1;
}

TEST_F(Screenshot, TheSafeAreaKeepsTheScreensClearOfANotch) {
    ASSERT_EQ(Shoot(Path("whole.png"), "--frames 40 --screen 360x640").status, 0);
    // 140 pixels kept clear along the top: the lobby centres in what is left, 70 lower
    ASSERT_EQ(Shoot(Path("notch.png"), "--frames 40 --screen 360x640 --safe-area 0,0,360,500").status, 0);
    // The safe area is 500 high from the bottom, so the middle moves from row 320 to 140 + 500 / 2
    // = 390. That gives the 70 expected below, with 3 pixels allowed for rounding.
    const int whole = TitleTop(Load(Path("whole.png"))), notch = TitleTop(Load(Path("notch.png")));
    ASSERT_GT(whole, 0);
    EXPECT_NEAR(notch - whole, 70, 3);
}

TEST_F(Screenshot, ALevelInPlayShowsTheBoardAndItsFigures) {
    // Presses play at frame 5, leaving the rest of the 60 frames for the lobby to slide away.
    std::ofstream(Path("play.txt")) << "5 signal btn_play\n";
    std::string png = Path("play.png");
    ASSERT_EQ(Shoot(png, "--frames 60 --screen 360x640 --script " + dir_.Arg("play.txt")).status, 0);
    Pixels p = Load(png);
    EXPECT_GT(p.Count(150, 470, Board), 20000) << "the floor fills the middle of the screen";
    EXPECT_GT(p.Count(150, 470, RunnerOrange), 60) << "the runner stands on it";
    EXPECT_GT(p.Count(150, 470, BotBlue), 40) << "and a bot";
    // The same rows at the same screen size must hold over 12000 such pixels while the lobby is
    // up.
    EXPECT_LT(p.Count(430, 560, PlayGreen), 1000) << "the lobby and its button have slid away";
}

}  // namespace
