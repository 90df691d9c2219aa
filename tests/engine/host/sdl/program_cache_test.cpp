// The linked GL programs kept in the player's cache folder between starts, through the
// built game under SDL's offscreen driver and Mesa's software rasteriser.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Start {
    int linked = -1, compiled = -1;
    std::string png;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of two frames with its screenshot; what it says of its programs.
Start StartGame(const testing_support::TempDir& dir, const std::string& name) {
    const std::string env = std::string(testing_support::kOffscreenWindow) + " XDG_CACHE_HOME=" + dir.Arg("cache");
    const auto r = testing_support::RunTagalong(
        "--frames 2 --screenshot " + dir.Arg(name + ".png") + " --save " + dir.Arg(name + ".json"), true, env);
    EXPECT_EQ(r.status, 0) << r.out;
    Start s;
    std::smatch m;
    if (std::regex_search(r.out, m,
                          std::regex("GL programs: (\\d+) linked from the cache, (\\d+) compiled and kept"))) {
        s.linked = std::stoi(m[1]);
        s.compiled = std::stoi(m[2]);
    }
    s.png = Read(dir / (name + ".png"));
    return s;
}

// The second start links every program from the cache; damaged entries are compiled and
// kept again, and the picture is the same each time.
TEST(ProgramCache, TheSecondStartLinksFromTheCacheAndADamagedEntryIsMadeAgain) {
    testing_support::TempDir dir;
    const Start first = StartGame(dir, "first");
    ASSERT_GT(first.compiled, 0) << "the driver gives program binaries";
    EXPECT_EQ(first.linked, 0);
    const Start second = StartGame(dir, "second");
    EXPECT_EQ(second.linked, first.compiled);
    EXPECT_EQ(second.compiled, 0);

    const fs::path entries = dir / "cache" / "tagalong" / "gl";
    std::string flipped = Read(entries / "sprite.bin");
    ASSERT_FALSE(flipped.empty());
    flipped.back() = static_cast<char>(~flipped.back());
    std::ofstream(entries / "sprite.bin", std::ios::binary | std::ios::trunc) << flipped;
    std::ofstream(entries / "text.bin", std::ios::binary | std::ios::trunc) << "TGPB";
    const Start third = StartGame(dir, "third");
    EXPECT_EQ(third.linked, first.compiled - 2);
    EXPECT_EQ(third.compiled, 2);
    EXPECT_EQ(StartGame(dir, "fourth").linked, first.compiled) << "the damaged entries were written again";

    ASSERT_FALSE(first.png.empty());
    EXPECT_TRUE(second.png == first.png && third.png == first.png) << "a program from the cache draws the same";
}

}  // namespace
