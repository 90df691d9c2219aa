/*
 * Exercises asset lookup by name under a content root: which names are refused, how a folder is
 * listed, and what is logged when an asset is absent, unreadable or of the wrong shape. The tests
 * write real files through the fixture and then read its captured log lines. A refused name and an
 * unreadable file each log an error, while a missing asset just gives an empty result, so callers
 * can probe for optional files.
 */
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, ResourceNamesNeverLeaveTheContentFolder) {
    WriteContent("levels/Level1.json", "{}");
    WriteContent("names.txt", "a\nb");
    std::ofstream(dir() / "secret.txt") << "outside";
    // The name "link" looks harmless as text; it must be refused for where it leads, which a check
    // of the characters alone would miss.
    std::filesystem::create_symlink(dir() / "secret.txt", dir() / "content" / "link.txt");

    EXPECT_EQ(engine.resources.LoadText("names").value_or(""), "a\nb");
    EXPECT_TRUE(lines.empty());
    for (const char* bad :
         {"../secret", "/etc/passwd", "levels/../../secret", "./names", "a//b", "levels\\x", "C:names", "", "link"}) {
        lines.clear();
        EXPECT_FALSE(engine.resources.LoadText(bad).has_value()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0].rfind("error: Resources: refused the name", 0), 0u) << bad;
    }
}

TEST_F(EngineTest, ListingAFolderGivesNamesInFileOrder) {
    WriteContent("levels/Level2.json", "{}");
    WriteContent("levels/Level10.json", "{}");
    WriteContent("levels/notes.txt", "");
    // Names compare as text, so Level10 comes before Level2 ('1' sorts before '2'). The suffix
    // filters out notes.txt and is dropped from the results.
    EXPECT_EQ(engine.resources.List("levels", ".json"), (std::vector<std::string>{"levels/Level10", "levels/Level2"}));
    EXPECT_TRUE(engine.resources.List("missing", ".json").empty());
    EXPECT_FALSE(engine.resources.LoadText("nothing-here").has_value()) << "a missing asset is not an error here";
    EXPECT_TRUE(lines.empty());
}

TEST_F(EngineTest, AnAssetThatIsThereButCannotBeOpenedIsNamed) {
    // a write-only file that even root cannot read: permissions on a file of our own do not bind root
    const std::filesystem::path writeOnly = "/proc/sys/vm/drop_caches";
    if (!std::filesystem::is_regular_file(writeOnly)) GTEST_SKIP() << writeOnly << " is not here";
    // The root moves to the file's own folder, so the name is a legal one and the failure comes
    // from opening it.
    engine.resources.SetRoot(writeOnly.parent_path().string());
    EXPECT_FALSE(engine.resources.LoadText("drop_caches", "").has_value());
    EXPECT_EQ(
        lines,
        std::vector<std::string>{"error: " + engine.resources.DisplayPath("drop_caches", "") + ": cannot be read"});
}

struct Tiny {
    int level = 0;
    template <class S, class V>
    static void Fields(S& s, V&& f) {
        f("level", s.level);
    }
};

TEST_F(EngineTest, ARecordAssetThatDoesNotFitNamesItsFile) {
    // A JSON true must not be converted to 1 for an int field.
    WriteContent("GameSettings.json", "{\"level\": true}");
    EXPECT_FALSE(engine.resources.LoadRecord<Tiny>("GameSettings").has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GameSettings.json: level: expected an integer"), std::string::npos) << lines[0];
}

}  // namespace
