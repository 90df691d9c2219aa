/*
 * Checks how the game finds its content folder, from the search function up to the built program
 * run from a place of its own. The search is tried on small folder trees made for each case, the
 * build's own link is inspected, and a copied program is run first without content, then with a
 * folder given, then with one in the installed layout.
 */
#include "engine/host/common/content_folder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/paths.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentFolder, IsLookedForBesideTheProgramThenInTheInstalledLayout) {
    // Paths are relative to a temporary folder, which is made anew for each case so that folders
    // of one cannot be found by the next.
    struct Case {
        const char* what;
        std::vector<std::string> folders;  // made under the temporary folder
        std::string program;               // the program's folder in it
        std::string found;                 // empty: none
    };
    // The third case has both places and so fixes their order. In the last, share/content lacks
    // the game's own folder in between and must not be taken.
    const std::vector<Case> cases{
        {"a build folder", {"build/content"}, "build", "build/content"},
        {"an installed game", {"bin", "share/tagalong/content"}, "bin", "share/tagalong/content"},
        {"both: the one beside the program", {"bin/content", "share/tagalong/content"}, "bin", "bin/content"},
        {"neither", {"bin", "share/content"}, "bin", ""},
    };
    for (const Case& c : cases) {
        const testing_support::TempDir dir;
        for (const std::string& folder : c.folders) fs::create_directories(dir / folder);
        const std::string found = engine::ContentBesideProgram(dir / c.program);
        // The full path is expected, not the relative one of the table, and an empty string when
        // nothing is found.
        EXPECT_EQ(found, c.found.empty() ? "" : (dir / c.found).string()) << c.what;
    }
    EXPECT_EQ(engine::ContentBesideProgram({}), "") << "no program folder";
}

TEST(ContentFolder, TheBuildLinksItRelativelySoAMovedCheckoutStillFindsIt) {
    const fs::path link = testing_support::BuildFolder() / "content";
    // Has to hold before going on, because read_symlink throws for something that is not a link.
    ASSERT_TRUE(fs::is_symlink(link));
    // read_symlink gives the target as it is stored in the link, without resolving it, so this
    // tells a relative link from an absolute one.
    EXPECT_TRUE(fs::read_symlink(link).is_relative()) << fs::read_symlink(link);
    EXPECT_TRUE(fs::exists(testing_support::SourceRoot() / "content" / "GameSettings.json"));
}

// The game copied where no content lies beside it: it says so and starts nothing, and
// runs as soon as it is given a content folder or installed beside one.
TEST(ContentFolder, AGameWithoutContentBesideItSaysSoAndAnInstalledOneRuns) {
    const testing_support::TempDir dir;
    fs::create_directories(dir / "bin");
    // A copy has bin as its own folder, away from the content link that lies beside the original
    // in the build folder.
    fs::copy_file(testing_support::GameBinary(), dir / "bin/tagalong");
    const std::string game = testing_support::Quoted(dir / "bin/tagalong");
    auto run = [&](const std::string& args) { return testing_support::RunProgram(game, args, true); };

    // Both ways of starting must refuse with status 2 and the same message. These runs come first,
    // since content installed below would be found by them.
    for (const char* args : {"--headless --frames 1", "--check-levels"}) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find(engine::kNoContentBesideProgram), std::string::npos) << args << ": " << r.out;
    }
    // A folder given by option is enough by itself: nothing lies beside the program yet.
    EXPECT_EQ(run("--headless --frames 2 --content " + testing_support::Quoted(testing_support::ContentDir())).status,
              0);
    fs::create_directories(dir / "share/tagalong");
    // A link to the real content serves as the installed folder, which saves copying it. From here
    // on no option is needed.
    fs::create_directory_symlink(testing_support::ContentDir(), dir / "share/tagalong/content");
    EXPECT_EQ(run("--headless --frames 2").status, 0);
    EXPECT_EQ(run("--check-levels --seeds 0").status, 0);
}

}  // namespace
