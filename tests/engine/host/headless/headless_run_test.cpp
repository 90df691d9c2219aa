/*
 * Runs the program as a process of its own and judges it by exit status, printed text and the
 * files it leaves. Status 0 stands for a finished run or printed help, 2 for arguments or a script
 * that were refused, and 1 for a run that could not get its temporary folder. Tests that need
 * files make their own folder, so they do not depend on one another.
 */
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunTagalong;

TEST(HeadlessRun, SameOptionsAndScriptGiveTheSameOutput) {
    const testing_support::TempDir dir;
    std::ofstream(dir / "s.txt") << "0 press 100 200\n1 move 100 300\n2 release 100 300\n10 axis Vertical 1\n";
    // Seed, frame count and input are all fixed, so a difference between the two outputs would
    // have to come from something like the real clock, memory addresses or leftovers of the first
    // run.
    std::string args = "--headless --seed 9 --frames 120 --script " + dir.Arg("s.txt");
    auto a = RunTagalong(args);
    auto b = RunTagalong(args);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, BadArgumentsAndScriptsExitWithStatusTwoBeforeTheFirstFrame) {
    const testing_support::TempDir dir;
    // The first line is valid and the second is not. That shows the line number is counted, and
    // that the whole script is parsed before its first command runs.
    std::ofstream(dir / "s.txt") << "0 press 1 2\n0 fly\n";
    auto r = RunTagalong("--headless --script " + dir.Arg("s.txt"), true);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 2: unknown verb \"fly\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("log:"), std::string::npos) << "nothing ran";
    EXPECT_EQ(RunTagalong("--headless --fps abc").status, 2);
    EXPECT_EQ(RunTagalong("--headless --script /no/such/file").status, 2);
}

TEST(HeadlessRun, HelpDescribesEveryOptionOfEveryModeAndExitsWithZero) {
    for (const char* help : {"--help", "-h"}) {
        const auto r = RunTagalong(help);
        EXPECT_EQ(r.status, 0) << help;
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.out.rfind("usage: tagalong [--headless]", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("tagalong --check-levels [--seeds N]"), std::string::npos) << r.out;
        // A list kept by hand: an option added to the program is not checked until it is added
        // here. The names go into a regular expression unescaped, so one with a character such as
        // [ or + would need escaping; the dot in LEVEL.json simply matches any character.
        for (const char* option : {"--headless",
                                   "--fps N",
                                   "--seed N",
                                   "--frames N",
                                   "--screen WxH",
                                   "--dpi D",
                                   "--safe-area X,Y,W,H",
                                   "--content DIR",
                                   "--save FILE",
                                   "--scene NAME",
                                   "--script FILE",
                                   "--screenshot FILE",
                                   "--record FILE",
                                   "--date YYYY-MM-DD",
                                   "--edit LEVEL.json",
                                   "--version",
                                   "--help, -h",
                                   "--seeds N",
                                   "--json",
                                   "--settings FILE"})
            EXPECT_TRUE(std::regex_search(r.out, std::regex("\n  " + std::string(option) + " +[a-z]")))
                << option << " has a line of its own:\n"
                << r.out;
    }
    const auto version = RunTagalong("--version");
    EXPECT_EQ(version.status, 0);
    // regex_match has to cover the whole output, so a further line after the version would fail.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("tagalong [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
    const auto bad = RunTagalong("--safe-area 0,0,0,0", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("tagalong --check-levels"), std::string::npos) << "the usage after an error names it too";
    // The two spaces tell the option list, where a gap stands before the description, from the
    // synopsis, which writes the option as [--headless].
    EXPECT_EQ(bad.out.find("--headless  "), std::string::npos) << "the synopsis, not the whole help";
}

TEST(HeadlessRun, TheDefaultSaveIsATemporaryFileThatIsRemoved) {
    const testing_support::TempDir dir;
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    // TMPDIR points at a folder made just for this run, so whatever the run leaves behind is
    // visible in it.
    EXPECT_EQ(RunTagalong("--headless --frames 2", false, "TMPDIR=" + dir.Arg("tmp")).status, 0);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary save folder goes with the run";
    // no folder can be made there: the run stops rather than save in the folder it started in
    for (const std::string& bad : {dir.Arg("missing"), std::string("/proc")}) {
        // One folder does not exist and the other exists but takes no new folders, so both ways to
        // fail are covered. The cd makes dir the starting folder, where a settings.json written as
        // a way out would be found below.
        const auto r = RunTagalong("--headless --frames 2", true,
                                   "cd " + testing_support::Quoted(dir.path()) + " && TMPDIR=" + bad);
        // Status 1 and not 2, since the arguments are in order and it is the surroundings that
        // fail.
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_NE(r.out.find("error: cannot make a temporary folder for the run's settings"), std::string::npos)
            << r.out;
        EXPECT_FALSE(fs::exists(dir / "settings.json")) << bad;
    }
}

}  // namespace
