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
    const fs::path& repo = testing_support::SourceRoot();
    struct Set {
        const char* python;  // the icons need Debian's, with python3-pil
        const char* script;  // and its arguments before the output folder
        const char* folder;  // in the repository
    };
    for (const Set& set :
         {Set{"python3", "ui_sprites.py", "content/ui"}, Set{"python3", "make_flags.py", "content/flags"},
          Set{"/usr/bin/python3", "icons.py desktop", "packaging/linux/icons"},
          Set{"/usr/bin/python3", "icons.py window", "content/icons"}}) {
        const testing_support::TempDir dir;
        const std::string command = std::string(set.python) + " " + testing_support::Quoted(repo / "tools") + "/" +
            set.script + " " + dir.Arg("out") + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto made = Files(dir / "out"), committed = Files(repo / set.folder);
        for (const auto& [name, bytes] : made) {
            const auto kept = committed.find(name);
            if (kept == committed.end())
                ADD_FAILURE() << set.script << " makes " << name << ", which " << set.folder << " lacks";
            else
                EXPECT_TRUE(kept->second == bytes) << set.folder << "/" << name << " is not what " << set.script
                                                   << " makes: run tools/" << set.script << " " << set.folder;
        }
        for (const auto& [name, bytes] : committed)
            EXPECT_TRUE(made.count(name)) << set.folder << "/" << name << " is made by no script";
    }
}

}  // namespace
