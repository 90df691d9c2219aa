// `tagalong --generate`: a seed and a recipe of the content make one level, printed as a level
// file or as JSON, the same every time and the same as the game's own maker prints it.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_record.h"
#include "game/editor/level_file.h"
#include "game/level/level_check.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunTagalong;

// Runs the program as a separate process and judges it by its exit status and printed text. The
// first test takes the JSON output as its reference: it reads the level back out of it, checks
// that level in-process, then compares the plain output and the script verb's output with it. The
// second expects refusals.
TEST(Generate, ASeedMakesOneLevelTheCheckerAcceptsAsFileOrJsonAndAsTheGamesMakerDoes) {
    const auto json = RunTagalong("--generate 19797 --recipe daily-friday --json");
    ASSERT_EQ(json.status, 0) << json.out;
    EXPECT_EQ(RunTagalong("--generate 19797 --recipe daily-friday --json").out, json.out) << "the same every time";
    const nlohmann::json made = nlohmann::json::parse(json.out);
    EXPECT_EQ(made["seed"], 19797);
    EXPECT_EQ(made["recipe"], "daily-friday");
    EXPECT_GE(made["boards"].get<int>(), 1);
    Tagalong::LevelData level;
    engine::FromJsonText(made["level"].dump(), level);
    const Tagalong::LevelReport report = Tagalong::CheckLevel(level, 0.5f, 100);
    EXPECT_TRUE(report.errors.empty() && report.warnings.empty());
    // Medians are compared for equality, so the chance and count given to CheckLevel above must
    // match the ones the generator measures with.
    EXPECT_EQ(made["figures"]["median"], report.autoplay->Median());
    EXPECT_FALSE(level.sleepers.empty()) << "Friday's piece";

    // The whole output is compared, so without --json nothing but the level file's text may be
    // printed.
    EXPECT_EQ(RunTagalong("--generate 19797 --recipe daily-friday").out, Tagalong::LevelFileText(level));
    const testing_support::TempDir dir;
    std::ofstream(dir / "g.txt") << "0 generate 19797 daily-friday\n";
    const auto verb = RunTagalong("--headless --frames 1 --script " + dir.Arg("g.txt"));
    EXPECT_NE(verb.out.find("generated: " + json.out), std::string::npos) << verb.out;
}

TEST(Generate, ABadSeedOrARecipeTheContentLacksIsRefusedWithTheReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The last recipe name leads out of recipes/ to GameSettings.json, which the content does
    // have, so a name has to be refused even when a file answers to it.
    for (const Case& c :
         {Case{"--generate", "no SEED given"}, Case{"--generate -3", "SEED: expected a whole number, got \"-3\""},
          Case{"--generate 5 7", "unknown argument \"7\""},
          Case{"--generate 5 --recipe nosuch", "recipes/nosuch.json is no recipe"},
          Case{"--generate 5 --recipe ../GameSettings", "is no recipe"}}) {
        const auto r = RunTagalong(c.args, true);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ":\n" << r.out;
    }
}

}  // namespace
