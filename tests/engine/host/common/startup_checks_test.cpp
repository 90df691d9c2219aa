/*
 * Checks that unusable command lines are refused before anything runs, and that the files and
 * folders they point at are left as they were. The fixture fills a temporary folder with files, a
 * folder, a pipe and symbolic links, some of them leading nowhere. The table test passes paths
 * into that folder through ParseRunOptions and CheckStartup in this process and compares the error
 * text. The last two tests run the whole program instead, because exit status, output and what is
 * left on disk belong to a finished process.
 */
#include "engine/host/common/startup_checks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/paths.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::RunOptions;

class StartupChecks : public ::testing::Test {
protected:
    // Each stream here is a temporary that closes at the end of its statement, so the contents are
    // on disk before the test body or a child process reads them.
    StartupChecks() {
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "file.json") << "{}";
        std::ofstream(dir_ / "s.txt") << "0 quit\n";
        fs::create_directory_symlink(dir_ / "folder", dir_ / "to-folder");
        fs::create_symlink(dir_ / "file.json", dir_ / "to-file");
        ::mkfifo(At("pipe").c_str(), 0600);  // as a shell's <(…) hands over
        // Nothing opens the other end of this pipe, so code that opened the link for plain reading
        // would block there and never get to report an error.
        fs::create_symlink(dir_ / "pipe", dir_ / "to-pipe");
        std::ofstream(dir_ / "notes.txt") << "my notes, not a save\n";
        fs::create_symlink(dir_ / "notes.txt", dir_ / "to-notes");
        // A relative target is resolved from the folder that holds the link, so this one means
        // nowhere/s.json inside dir_, and no folder of that name is made.
        fs::create_symlink("nowhere/s.json", dir_ / "to-nowhere");
        // This link dangles as well, but the folder of its target exists, so a file can still be
        // made through it. That difference is why to-new is accepted as a save and to-nowhere is
        // refused.
        fs::create_symlink("new.json", dir_ / "to-new");
    }
    // The path as a plain string, for mkfifo, argument lists and expected messages. The command
    // lines given to RunTagalong use dir_.Arg instead.
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    // The first line on standard error, or "" when the run may start.
    static std::string Problem(const RunOptions& o) {
        engine::Startup startup;
        std::ostringstream err;
        bool ok = engine::CheckStartup(o, engine::ProgramHooks{}, testing_support::ContentDir(), startup, err);
        // Ties the two results together: true must come with no text and false with some. The
        // table below can then judge a case by its text alone.
        EXPECT_EQ(ok, err.str().empty()) << err.str();
        return err.str();
    }
    // googletest builds a new fixture for each test, so what one test writes here is not seen by
    // the next.
    testing_support::TempDir dir_;
};

TEST_F(StartupChecks, WhatAHostCannotUseOrFindIsRefusedBeforeAnythingRuns) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string error;  // part of the line; empty: the run may start
    };
    // Built inside the test because the paths depend on the fixture's folder. Where a link is at
    // fault the expected text names both ends: for to-nowhere it holds the missing folder nowhere,
    // the link as it was given and the target nowhere/s.json.
    const std::vector<Case> cases{
        {"a screenshot without a window", {"--headless", "--screenshot", "x.png"}, "--screenshot needs the window"},
        {"a recording without a window", {"--headless", "--record", "r.txt"}, "--record needs the window"},
        {"a script on the real clock", {"--script", At("s.txt")}, "--script needs --headless or --screenshot"},
        {"a screenshot of no frame", {"--frames", "0", "--screenshot", "x.png"}, "--screenshot needs --frames"},
        {"no content folder", {"--headless", "--content", At("none")}, "--content: no folder at"},
        {"an unknown scene", {"--headless", "--scene", "Nowhere"}, "--scene: no scene named \"Nowhere\""},
        {"a scene outside the content", {"--headless", "--scene", "../scenes/Boot"}, "--scene: no scene named"},
        {"a save that is a folder", {"--headless", "--save", At("folder")}, "is a folder;"},
        {"a save that links to a folder", {"--headless", "--save", At("to-folder")}, "is a link to a folder;"},
        {"a save that is a device", {"--headless", "--save", "/dev/null"}, "/dev/null is a device;"},
        {"a save that is a pipe", {"--headless", "--save", At("pipe")}, "pipe is a pipe;"},
        {"a save that links to a pipe", {"--headless", "--save", At("to-pipe")}, "to-pipe is a link to a pipe;"},
        {"a save in a missing folder", {"--headless", "--save", At("none/save.json")}, "--save: no folder at"},
        {"a save linking into a missing folder",
         {"--headless", "--save", At("to-nowhere")},
         "--save: no folder at " + At("nowhere") + " to keep " + At("to-nowhere") + " (a link to " +
             At("nowhere/s.json") + ") in"},
        {"a save linking to a file that is no settings",
         {"--headless", "--save", At("to-notes")},
         "--save: " + At("to-notes") + " is a link to " + At("notes.txt") +
             ", which cannot be read as settings (invalid JSON: "},
        {"a level to edit linking into a missing folder",
         {"--headless", "--edit", At("to-nowhere")},
         "--edit: no folder at"},
        {"a script that is a folder", {"--headless", "--script", At("folder")}, "is a folder, not a script"},
        {"a script that is missing", {"--headless", "--script", At("none.txt")}, "cannot read the script"},
        {"a level to edit that is a folder",
         {"--headless", "--edit", At("folder")},
         "--edit: " + At("folder") + " is a folder;"},
        {"a level to edit in a scene of its own",
         {"--headless", "--edit", At("x.json"), "--scene", "Boot"},
         "--edit opens the level editor; it cannot be used with --scene"},
        {"a new level to edit", {"--headless", "--edit", At("new.json")}, ""},
        {"a new save file", {"--headless", "--scene", "Boot", "--save", At("new.json")}, ""},
        {"an existing save file", {"--headless", "--save", At("file.json")}, ""},
        {"a save linking to a file", {"--headless", "--save", At("to-file")}, ""},
        {"a save linking to a file still to be made", {"--headless", "--save", At("to-new")}, ""},
        {"a screenshot with its script", {"--frames", "3", "--script", At("s.txt"), "--screenshot", "x.png"}, ""},
    };
    for (const Case& c : cases) {
        // Parsing has to succeed for every row, since the refusal is read from CheckStartup; an
        // exception from the parser would fail the whole test.
        std::string problem = Problem(engine::ParseRunOptions(c.args));
        // Searching for an empty string succeeds in any text, so a row that expects no error needs
        // a comparison for equality. With find alone it would pass whatever was reported.
        if (c.error.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.error), std::string::npos) << c.what << ": " << problem;
    }
}

// A save that links to someone's file that is no settings: refused before anything runs,
// and that file, outside the save's folder, is neither moved nor written.
TEST_F(StartupChecks, ASaveLinkingToAFileThatIsNoSettingsIsRefusedAndTheFileLeftAlone) {
    std::ofstream(dir_ / "win.txt") << "4 signal btn_play\n5 signal win\n";
    auto r = testing_support::RunTagalong(
        "--headless --frames 10 --script " + dir_.Arg("win.txt") + " --save " + dir_.Arg("to-notes"), true);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("which cannot be read as settings"), std::string::npos) << r.out;
    // istreambuf_iterator skips no whitespace, so the comparison covers the whole file with its
    // final newline.
    std::ifstream in(dir_ / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes, not a save\n");
    // The content check above looks at the old name; this one looks for a copy set aside next to
    // it.
    EXPECT_FALSE(fs::exists(dir_ / "notes.txt.unreadable-1"));
}

TEST_F(StartupChecks, BothHostsExitWithStatusTwoAndLeaveAFolderGivenAsTheSaveWhereItWas) {
    // A file inside lets the end of the test tell the original folder from an empty one made anew
    // in its place.
    std::ofstream(dir_ / "folder" / "keep.txt") << "mine";
    // The empty string leaves the option out, so the second round goes to the host that is not
    // headless. Both must refuse in the same words.
    for (const char* host : {"--headless", ""}) {
        auto r = testing_support::RunTagalong(std::string(host) + " --frames 2 --save " + dir_.Arg("folder"), true);
        EXPECT_EQ(r.status, 2) << host << r.out;
        EXPECT_NE(r.out.find("tagalong: --save: " + At("folder") + " is a folder"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("log:"), std::string::npos) << "nothing ran: " << r.out;
    }
    EXPECT_TRUE(fs::exists(dir_ / "folder" / "keep.txt"));
    // Goes through the direct entries of the temporary folder and matches on part of the name, so
    // a renamed folder is found whatever number it was given.
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

}  // namespace
