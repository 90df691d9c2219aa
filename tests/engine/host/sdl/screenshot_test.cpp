// The built game under SDL's offscreen driver: a real GL context through EGL
// with Mesa's software rasteriser, no display needed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunTagalong;

// Mesa's drivers are unloaded by exit, so what they keep shows up under the
// leak checker as leaks from unknown modules that no suppression can name.
const char* const kOffscreen =
    "SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0";

class Screenshot : public ::testing::Test {
protected:
    Screenshot() {
        dir_ = fs::temp_directory_path() / ("tagalong-shot-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~Screenshot() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    testing_support::RunResult Shoot(const std::string& png, const std::string& extra = "") {
        return RunTagalong("--screenshot " + png + " --save " + Path("settings.json") + " " + extra, true, kOffscreen);
    }
    fs::path dir_;
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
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

Pixels Load(const std::string& path) {
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

bool Sky(const unsigned char* c) { return c[2] > 220 && c[0] > 110 && c[0] < 170 && c[1] > 180; }
bool Orange(const unsigned char* c) { return c[0] > 120 && c[1] < c[0] * 0.75 && c[2] < 60; }
bool Ink(const unsigned char* c) { return c[0] < 90 && c[1] < 90 && c[2] < 120; }  // the title's dark purple
bool Grass(const unsigned char* c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; }

TEST_F(Screenshot, TheTestPatternShowsSkyFloorCubeAndTitle) {
    std::string png = Path("shot.png");
    auto r = Shoot(png, "--frames 3");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no refresh rate reported"), std::string::npos) << "the offscreen driver reports none";
    Pixels p = Load(png);
    ASSERT_EQ(p.width, 450) << "the default window is portrait 450x800";
    ASSERT_EQ(p.height, 800);
    const int all = p.width * p.height;
    EXPECT_GT(p.Count(0, 800, Sky), all / 10);
    EXPECT_GT(p.Count(0, 800, Grass), all / 4);
    // the cube sits in the middle third, the title in the top sixth, and nowhere else
    EXPECT_GT(p.Count(266, 533, Orange), all / 20);
    EXPECT_EQ(p.Count(0, 133, Orange), 0);
    EXPECT_GT(p.Count(0, 133, Ink), 2000);
    EXPECT_EQ(p.Count(133, 800, Ink), 0);
    // the image is the right way up: sky above the floor at the top edge's centre
    EXPECT_TRUE(Sky(p.at(225, 2)));
    EXPECT_TRUE(Grass(p.at(225, 200)));
}

TEST_F(Screenshot, FramesAreExactlyOneOverFpsLongSoShotsRepeat) {
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(Shoot(Path("a.png"), "--frames 20 --screen 90x160").status, 0);
    ASSERT_EQ(Shoot(Path("b.png"), "--frames 20 --screen 90x160").status, 0);
    ASSERT_EQ(Shoot(Path("c.png"), "--frames 20 --fps 10 --screen 90x160").status, 0);
    EXPECT_EQ(Load(Path("a.png")).width, 90);
    EXPECT_EQ(bytes(Path("a.png")), bytes(Path("b.png")));
    EXPECT_NE(bytes(Path("a.png")), bytes(Path("c.png"))) << "the cube turns with time";
}

TEST_F(Screenshot, ARecordedSessionIsAScriptTheHeadlessRunnerTakes) {
    std::string script = Path("session.txt");
    ASSERT_EQ(Shoot(Path("r.png"), "--frames 2 --record " + script).status, 0);
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("# recorded by tagalong", 0), 0u) << first;
    auto r = RunTagalong("--headless --frames 2 --script " + script, true);
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Screenshot, BadUseAndMissingDisplaysFailClearly) {
    auto r = Shoot(Path("x.png"), "--frames 0");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--screenshot needs --frames"), std::string::npos) << r.out;
    r = Shoot(Path("no/such/dir/x.png"), "--frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
    r = RunTagalong("--frames 1", true, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

}  // namespace
