/*
 * Saves small drawn levels through the stored settings and reads them back, checking the list's
 * order, its removal rules and what happens to text that cannot be parsed. All the levels live as
 * one JSON list under a single key, so each change rewrites that key and must leave the other
 * entries intact. The fixture opens a real file in a scratch folder, and opening it again plays
 * the part of a restart.
 */
#include "game/flow/custom_levels.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using Tagalong::CustomLevels;

class CustomLevelsTest : public testing_support::EngineTest {
protected:
    CustomLevelsTest() { Open(); }
    // Puts a new backend on the same file, so after a second call the settings come from what was
    // really written to disk.
    void Open() {
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()),
                             &engine.console);
    }
    static Tagalong::LevelData Named(const std::string& name, const std::vector<std::string>& rows) {
        Tagalong::LevelData level = level_test::Grid(rows);
        level.name = name;
        return level;
    }
};

TEST_F(CustomLevelsTest, LevelsAreKeptByNameInTheOrderFirstSavedAndSurviveARestart) {
    // The free name is the first number not in use: 1 on an empty list, and 3 once levels 1 and 2
    // are saved.
    EXPECT_EQ(CustomLevels::FreeName(engine), "MY LEVEL 1");
    ASSERT_TRUE(CustomLevels::Put(engine, Named("MY LEVEL 1", {"R.0"})));
    ASSERT_TRUE(CustomLevels::Put(engine, Named("MY LEVEL 2", {"R#0"})));
    // The same name with a second row replaces the first entry, whose size goes from 3 by 1 to 3
    // by 2, and does not add a third.
    ASSERT_TRUE(CustomLevels::Put(engine, Named("MY LEVEL 1", {"R.0", "..."})));  // saved again: in its place
    EXPECT_EQ(CustomLevels::FreeName(engine), "MY LEVEL 3");
    // Finding the text at position 0 makes this a check of the beginning alone, so fields that
    // follow the size are free to change.
    EXPECT_EQ(
        engine.settings.GetString(CustomLevels::kKey).rfind(R"([{"name":"MY LEVEL 1","levelSize":{"x":3,"y":2})", 0),
        0u)
        << "a list of level records, each named first";

    Open();  // the next run reads the file again
    const auto levels = CustomLevels::Load(engine);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "MY LEVEL 1");
    EXPECT_EQ(levels[0].levelSize, glm::ivec2(3, 2));
    EXPECT_EQ(levels[1].name, "MY LEVEL 2");
    // The wall drawn as the second character of a single row is read back as column 1, row 0.
    EXPECT_EQ(levels[1].walls, (std::vector<glm::ivec2>{{1, 0}}));
}

// A delete names the entry as the map showed it: when the list has changed since, nothing
// is taken out; otherwise the others stay exactly as they were written.
TEST_F(CustomLevelsTest, ARemoveTakesOutThatEntryAloneAndOnlyWhileItIsStillThere) {
    ASSERT_TRUE(CustomLevels::Put(engine, Named("A", {"R.0"})));
    ASSERT_TRUE(CustomLevels::Put(engine, Named("B", {"R#0"})));
    ASSERT_TRUE(CustomLevels::Put(engine, Named("C", {"R..0"})));
    // An unrelated key in the same file, checked again at the end to show that a removal touches
    // nothing but the list.
    engine.settings.SetString("prefs_data", "{\"level\":3,\"coins\":7}");
    const std::string before = engine.settings.GetString(CustomLevels::kKey);
    // Index and name must both match. With A, B and C saved, index 1 holds B and not A, and index
    // 3 is past the end even though C exists.
    const struct {
        size_t index;
        const char* name;
    } stale[] = {{1, "A"}, {3, "C"}, {0, ""}};
    for (const auto& c : stale) {
        EXPECT_FALSE(CustomLevels::Remove(engine, c.index, c.name)) << c.index << " " << c.name;
        EXPECT_EQ(engine.settings.GetString(CustomLevels::kKey), before);
    }
    // Index 1 does hold B, so it goes, and C moves up from index 2 to 1 with its width of four
    // cells unchanged.
    ASSERT_TRUE(CustomLevels::Remove(engine, 1, "B"));
    Open();
    const auto levels = CustomLevels::Load(engine);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "A");
    EXPECT_EQ(levels[1].name, "C");
    EXPECT_EQ(levels[1].levelSize, glm::ivec2(4, 1));
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "{\"level\":3,\"coins\":7}");
}

TEST_F(CustomLevelsTest, AnUnreadableListIsKeptAsideAndNeverOverwritten) {
    // Two ways to be unreadable: valid JSON whose name is a number, and text that is not JSON at
    // all.
    for (const char* text : {"[{\"name\": 3}]", "not json"}) {
        engine.settings.SetString(CustomLevels::kKey, text);
        lines.clear();
        EXPECT_TRUE(CustomLevels::Load(engine).empty()) << text;
        // One line for each failed load; the checks after it index the first line, so an empty log
        // must stop the test here.
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("error: Saved levels \"custom_levels\" cannot be read ("), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("; kept aside as \"custom_levels.unreadable-"), std::string::npos) << lines[0];
        // Once the bad text has been moved aside, saving starts a new list, which holds just this
        // level.
        ASSERT_TRUE(CustomLevels::Put(engine, Named("MY LEVEL 1", {"R.0"})));
        EXPECT_EQ(CustomLevels::Load(engine).size(), 1u);
    }
    // The second bad text gets the next number, so the copy kept in the first round is still there
    // unchanged.
    EXPECT_EQ(engine.settings.GetString("custom_levels.unreadable-1"), "[{\"name\": 3}]");
    EXPECT_EQ(engine.settings.GetString("custom_levels.unreadable-2"), "not json");
}

}  // namespace
