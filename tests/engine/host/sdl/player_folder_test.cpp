// The desktop passes a level on as a file in a folder of the player's: beside the save a
// run names (so a test never writes into a home folder), else in the home folder. A level
// not saved yet never writes over a file already there.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerFolder, ShareWritesTheLevelBesideTheSaveAndKeepsEveryFileThere) {
    const testing_support::TempDir dir;
    // two new levels shared, then the second saved and shared again under its name
    std::ofstream(dir / "s.txt") << "2 tap ToolBot\n3 tap-cell 2 4\n4 tap EditorShare\n"
                                    "5 tap EditorNew\n6 tap-cell 3 5\n7 tap EditorShare\n"
                                    "8 tap EditorSave\n9 tap EditorShare\n";
    auto r = testing_support::RunTagalong("--scene LevelEditor --screenshot " + dir.Arg("shot.png") +
                                              " --frames 11 --script " + dir.Arg("s.txt") + " --save " +
                                              dir.Arg("save.json"),
                                          true, testing_support::kOffscreenWindow);
    ASSERT_EQ(r.status, 0) << r.out;
    const fs::path shared = dir / "Tagalong levels";
    for (const char* file : {"NEW LEVEL 1.json", "NEW LEVEL 2.json", "MY LEVEL 1.json"}) {
        EXPECT_TRUE(fs::is_regular_file(shared / file)) << file << "\n" << r.out;
        EXPECT_NE(r.out.find("log: level file written: " + (shared / file).string()), std::string::npos) << file;
    }
    std::ifstream first(shared / "NEW LEVEL 1.json");
    std::string text((std::istreambuf_iterator<char>(first)), {});
    EXPECT_NE(text.find("{\"x\": 2, \"y\": 4}"), std::string::npos) << "the first level's bot: " << text;
}

}  // namespace
