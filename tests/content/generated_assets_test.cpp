// Content that scripts in tools/ make is committed, so the build needs none of their
// tools. The cheap sets are made again here: a script changed without its output, or an
// output changed by hand, fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/paths.h"
#include "tests/support/quoted.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(GeneratedContent, TheCommittedImagesAreWhatTheirScriptsMake) {
    const fs::path content = testing_support::ContentDir();
    struct Set {
        const char* script;
        const char* folder;
    };
    for (const Set& set : {Set{"ui_sprites.py", "ui"}, Set{"make_flags.py", "flags"}}) {
        const testing_support::TempDir dir;
        const std::string command = "python3 " +
            testing_support::Quoted(testing_support::SourceRoot() / "tools" / set.script) + " " + dir.Arg("out") +
            " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto made = Files(dir / "out"), committed = Files(content / set.folder);
        for (const auto& [name, bytes] : made) {
            const auto kept = committed.find(name);
            if (kept == committed.end())
                ADD_FAILURE() << set.script << " makes " << name << ", which content/" << set.folder << " lacks";
            else
                EXPECT_TRUE(kept->second == bytes) << "content/" << set.folder << "/" << name << " is not what "
                                                   << set.script << " makes: run tools/" << set.script;
        }
        for (const auto& [name, bytes] : committed)
            EXPECT_TRUE(made.count(name)) << "content/" << set.folder << "/" << name << " is made by no script";
    }
}

}  // namespace
