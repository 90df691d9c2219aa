#include "game/flow/custom_levels.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using Tagalong::CustomLevels;
using Tagalong::LevelData;

class CustomLevelsTest : public testing_support::EngineTest {
protected:
    CustomLevelsTest() { Open(engine); }
    void Open(engine::Engine& e) {
        e.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()), &e.console);
    }
    static LevelData Named(const std::string& name, const std::vector<std::string>& rows) {
        LevelData level = level_test::Grid(rows);
        level.name = name;
        return level;
    }
    static std::vector<std::string> Names(const std::vector<LevelData>& levels) {
        std::vector<std::string> names;
        names.reserve(levels.size());
        for (const LevelData& l : levels) names.push_back(l.name);
        return names;
    }
};

TEST_F(CustomLevelsTest, LevelsAreKeptByIdInTheOrderFirstSavedAndSurviveARestart) {
    EXPECT_EQ(CustomLevels::FreeName(engine), "MY LEVEL 1");
    LevelData one = Named("MY LEVEL 1", {"R.0"}), two = Named("MY LEVEL 2", {"R#0"});
    ASSERT_TRUE(CustomLevels::Put(engine, one));
    ASSERT_TRUE(CustomLevels::Put(engine, two));
    EXPECT_FALSE(one.id.empty());
    EXPECT_NE(one.id, two.id);
    one.levelSize = {3, 2};
    ASSERT_TRUE(CustomLevels::Put(engine, one));  // saved again: in its place
    LevelData same = Named("MY LEVEL 1", {"R..0"});
    ASSERT_TRUE(CustomLevels::Put(engine, same));  // another of that name is another level
    EXPECT_EQ(CustomLevels::FreeName(engine), "MY LEVEL 3");
    EXPECT_EQ(engine.settings.GetString(CustomLevels::kKey)
                  .rfind(R"([{"name":"MY LEVEL 1","id":")" + one.id + R"(","levelSize":{"x":3,"y":2})", 0),
              0u)
        << "a list of level records, each named first, then its id";

    Open(engine);  // the next run reads the file again
    const auto levels = CustomLevels::Load(engine);
    EXPECT_EQ(Names(levels), (std::vector<std::string>{"MY LEVEL 1", "MY LEVEL 2", "MY LEVEL 1"}));
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].id, one.id);
    EXPECT_EQ(levels[0].levelSize, glm::ivec2(3, 2));
    EXPECT_EQ(levels[1].walls, (std::vector<glm::ivec2>{{1, 0}}));
    EXPECT_EQ(levels[2].levelSize, glm::ivec2(4, 1));
}

// Levels saved before they had ids: each gets one from its place, so two of one name are
// two levels, and a save of the second leaves the first as it was.
TEST_F(CustomLevelsTest, EntriesWithoutIdsGetOnesOfTheirOwn) {
    engine.settings.SetString(CustomLevels::kKey,
                              R"([{"name":"SAME","levelSize":{"x":2,"y":1},"bots":[{"x":1,"y":0}]},)"
                              R"({"name":"SAME","levelSize":{"x":3,"y":1},"bots":[{"x":2,"y":0}]}])");
    std::vector<LevelData> levels = CustomLevels::Load(engine);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NE(levels[0].id, levels[1].id);
    levels[1].walls = {{1, 0}};
    ASSERT_TRUE(CustomLevels::Put(engine, levels[1]));
    const std::vector<LevelData> after = CustomLevels::Load(engine);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(after[0].walls.empty());
    EXPECT_EQ(after[0].levelSize, glm::ivec2(2, 1));
    EXPECT_EQ(after[1].walls, (std::vector<glm::ivec2>{{1, 0}}));
}

// A delete names the entry by its id: once it is gone (deleted meanwhile), nothing is
// taken out; otherwise the others stay exactly as they were written.
TEST_F(CustomLevelsTest, ARemoveTakesOutThatEntryAloneAndOnlyWhileItIsStillThere) {
    LevelData a = Named("A", {"R.0"}), b = Named("B", {"R#0"}), c = Named("C", {"R..0"});
    for (LevelData* l : {&a, &b, &c}) ASSERT_TRUE(CustomLevels::Put(engine, *l));
    engine.settings.SetString("prefs_data", "{\"level\":3,\"coins\":7}");
    ASSERT_TRUE(CustomLevels::Remove(engine, b.id));
    const std::string before = engine.settings.GetString(CustomLevels::kKey);
    for (const std::string& gone : {b.id, std::string("no such id"), std::string()}) {
        EXPECT_FALSE(CustomLevels::Remove(engine, gone)) << gone;
        EXPECT_EQ(engine.settings.GetString(CustomLevels::kKey), before);
    }
    Open(engine);
    const auto levels = CustomLevels::Load(engine);
    EXPECT_EQ(Names(levels), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(levels[1].levelSize, glm::ivec2(4, 1));
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "{\"level\":3,\"coins\":7}");
}

TEST_F(CustomLevelsTest, AnUnreadableListIsKeptAsideAndNeverOverwritten) {
    for (const char* text : {"{\"name\": 3}", "not json"}) {
        engine.settings.SetString(CustomLevels::kKey, text);
        lines.clear();
        EXPECT_TRUE(CustomLevels::Load(engine).empty()) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("error: Saved levels \"custom_levels\" cannot be read ("), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("; kept aside as \"custom_levels.unreadable-"), std::string::npos) << lines[0];
        LevelData mine = Named("MY LEVEL 1", {"R.0"});
        ASSERT_TRUE(CustomLevels::Put(engine, mine));
        EXPECT_EQ(CustomLevels::Load(engine).size(), 1u);
    }
    EXPECT_EQ(engine.settings.GetString("custom_levels.unreadable-1"), "{\"name\": 3}");
    EXPECT_EQ(engine.settings.GetString("custom_levels.unreadable-2"), "not json");
}

// One bad entry is kept aside by itself, named by its place and its name; the good ones
// stay on the list, on the map and in the file.
TEST_F(CustomLevelsTest, AnEntryThatCannotBeReadIsKeptAsideAloneAndTheOthersStay) {
    const std::string bad = R"({"name":"BAD","levelSize":{"x":65,"y":7},"bots":[{"x":4,"y":6}]})";
    engine.settings.SetString(
        CustomLevels::kKey,
        R"([{"name":"GOOD 1","levelSize":{"x":2,"y":1}},)" + bad + R"(,{"name":"GOOD 2","levelSize":{"x":3,"y":1}}])");
    EXPECT_EQ(Names(CustomLevels::Load(engine)), (std::vector<std::string>{"GOOD 1", "GOOD 2"}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Saved level 2 (\"BAD\") of \"custom_levels\" cannot be read (levelSize", 0), 0u)
        << Errors()[0];
    EXPECT_NE(Errors()[0].find("kept aside as \"custom_levels.unreadable-1\", the other levels stay"),
              std::string::npos);
    Open(engine);
    EXPECT_EQ(engine.settings.GetString("custom_levels.unreadable-1"), engine::ParseJson(bad).dump());
    EXPECT_EQ(Names(CustomLevels::Load(engine)), (std::vector<std::string>{"GOOD 1", "GOOD 2"}));
    EXPECT_EQ(Errors().size(), 1u) << "set aside once";
}

// The merge of two windows' lists, by id: what this window added, changed or deleted since
// it read the list wins over what is stored; everything else is as stored.
TEST(CustomLevelsMerge, EachWindowsChangesSurviveTheOthers) {
    const auto level = [](const char* id, int width = 2) {
        LevelData l;
        l.id = id;
        l.name = id;
        l.levelSize = {width, 1};
        return l;
    };
    const struct Case {
        const char* what;
        std::vector<LevelData> stored, base, mine, merged;
    } cases[] = {
        {"both added one",
         {level("a"), level("b")},
         {level("a")},
         {level("a"), level("c")},
         {level("a"), level("b"), level("c")}},
        {"this window changed one, the other deleted another",
         {level("a")},
         {level("a"), level("b")},
         {level("a"), level("b", 3)},
         {level("a"), level("b", 3)}},
        {"this window deleted one the other changed", {level("a", 3)}, {level("a")}, {}, {}},
        {"the other deleted one this window did not touch",
         {level("b")},
         {level("a"), level("b")},
         {level("a"), level("b")},
         {level("b")}},
        {"the other changed one, this window another",
         {level("a", 3), level("b")},
         {level("a"), level("b")},
         {level("a"), level("b", 4)},
         {level("a", 3), level("b", 4)}},
    };
    for (const Case& c : cases) {
        const std::vector<LevelData> merged = CustomLevels::MergeById(c.stored, c.base, c.mine);
        ASSERT_EQ(merged.size(), c.merged.size()) << c.what;
        for (size_t i = 0; i < merged.size(); ++i) {
            EXPECT_EQ(merged[i].id, c.merged[i].id) << c.what;
            EXPECT_EQ(merged[i].levelSize, c.merged[i].levelSize) << c.what;
        }
    }
}

// Two windows on one file, each with the list as it read it: a save in one and a delete in
// the other both hold, and neither brings back what the other took out.
TEST_F(CustomLevelsTest, TwoWindowsOnOneFileKeepEachOthersLevels) {
    LevelData kept = Named("KEPT", {"R.0"}), doomed = Named("DOOMED", {"R#0"});
    ASSERT_TRUE(CustomLevels::Put(engine, kept));
    ASSERT_TRUE(CustomLevels::Put(engine, doomed));
    engine::Engine other;
    Open(other);
    LevelData theirs = Named("THEIRS", {"R..0"});
    ASSERT_TRUE(CustomLevels::Put(other, theirs));
    ASSERT_TRUE(CustomLevels::Remove(engine, doomed.id));  // this window never saw THEIRS
    EXPECT_EQ(Names(CustomLevels::Load(engine)), (std::vector<std::string>{"KEPT", "THEIRS"}));
    kept.walls = {{1, 0}};
    ASSERT_TRUE(CustomLevels::Put(other, kept));  // the other never saw the delete
    Open(engine);
    const std::vector<LevelData> levels = CustomLevels::Load(engine);
    EXPECT_EQ(Names(levels), (std::vector<std::string>{"KEPT", "THEIRS"}));
    EXPECT_EQ(levels[0].walls, (std::vector<glm::ivec2>{{1, 0}}));
}

}  // namespace
