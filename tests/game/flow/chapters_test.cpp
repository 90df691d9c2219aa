// Chapters of the levels: where each begins, what opens its gate, and a save from before
// chapters had gates, which keeps every level it had reached.
#include "game/flow/chapters.h"

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using Tagalong::Chapter;
using Tagalong::ChapterList;

std::vector<Tagalong::LevelData> Named(const std::vector<std::string>& names) {
    std::vector<Tagalong::LevelData> levels(names.size());
    for (size_t i = 0; i < names.size(); ++i) levels[i].name = names[i];
    return levels;
}

ChapterList List(const std::string& text) {
    ChapterList list;
    engine::FromJsonText(text, list);
    return list;
}

std::string Spans(const std::vector<Chapter>& chapters) {
    std::string out;
    for (const Chapter& c : chapters)
        out +=
            c.name + "[" + std::to_string(c.begin) + "," + std::to_string(c.end) + ")" + std::to_string(c.stars) + " ";
    return out;
}

TEST(Chapters, EachBeginsAtTheFirstLevelNotBeforeItsFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> levels;
        const char* chapters;
        const char* spans;
    };
    const char* kTwo = R"({"chapters": [{"name": "ONE", "first": "L1", "stars": 0},
                                        {"name": "TWO", "first": "L3", "stars": 4}]})";
    const Case cases[] = {
        {"two chapters", {"L1", "L2", "L3", "L4"}, kTwo, "ONE[0,2)0 TWO[2,4)4 "},
        {"a first level left out: the next begins the chapter", {"L1", "L2", "L4"}, kTwo, "ONE[0,2)0 TWO[2,3)4 "},
        {"levels before the first chapter join it", {"K1", "L1", "L3"}, kTwo, "ONE[0,2)0 TWO[2,3)4 "},
        {"a chapter that holds no level is left out", {"L1", "L2"}, kTwo, "ONE[0,2)0 "},
        {"without chapters, one of every level", {"L1", "L2"}, R"({"chapters": []})", "[0,2)0 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spans(Tagalong::ChaptersOf(Named(c.levels), List(c.chapters))), c.spans) << c.what;
}

TEST(Chapters, AListIsRefusedWhereItNamesNoLevelOrComesOutOfOrder) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"chapters": [{"name": "", "first": "L1"}]})", "chapters[0].name: a chapter needs a name"},
        {R"({"chapters": [{"name": "A"}]})", "chapters[0].first: names no level"},
        {R"({"chapters": [{"name": "A", "first": "L1", "stars": -1}]})", "chapters[0].stars: is negative"},
        {R"({"chapters": [{"name": "A", "first": "L5"}, {"name": "B", "first": "L3"}]})",
         "chapters[1].first: \"L3\" does not come after chapters[0]'s first level"},
    };
    for (const Case& c : cases) {
        try {
            List(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const engine::RecordError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

// Two chapters of two levels: the second opens with four stars from the first.
class ChapterGate : public testing_support::FlowTest {
protected:
    ChapterGate() {
        for (const char* name : {"Level1", "Level2", "Level10"})
            std::filesystem::remove(dir() / "content" / "levels" / (std::string(name) + ".json"));
        for (const char* name : {"A1", "A2", "B1", "B2"})
            WriteContent(
                std::string("levels/") + name + ".json",
                R"({"levelSize": {"x": 3, "y": 1}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 0}]})");
        WriteContent("Chapters.json", R"({"chapters": [{"name": "ONE", "first": "A1", "stars": 0},
                                                        {"name": "TWO", "first": "B1", "stars": 4}]})");
    }
    static std::string Stars(int a1, int a2) {
        return R"("stars_data": "{\"levels\": [{\"name\": \"A1\", \"stars\": )" + std::to_string(a1) +
            R"(, \"moves\": 1}, {\"name\": \"A2\", \"stars\": )" + std::to_string(a2) + R"(, \"moves\": 1}])";
    }
};

TEST_F(ChapterGate, TheStarsOpenTheNextChapterAndTheMapSaysWhatItNeedsTillThen) {
    UseSave(R"({"prefs_data": "{\"level\": 2, \"coins\": 0}", )" + Stars(1, 2) + R"(, \"opened\": 0}"})");
    BootToLobby();
    ASSERT_EQ(Game::Chapters().size(), 2u);
    EXPECT_FALSE(Game::ChapterOpen(1)) << "three stars of four";
    EXPECT_EQ(Game::GateSaying(1), "1 MORE STAR NEEDED\nREPLAY LEVELS IN FEWER MOVES");
    Game::Prefs().level = 1;
    EXPECT_EQ(Game::GateSaying(1), "1 MORE STAR NEEDED") << "before the gate, the next level may win them too";
    Game::Prefs().level = 2;
    EXPECT_TRUE(Value<bool>("canvas_map_visible")) << "the lobby shows the map, which says why";
    Game::Fsm().Signal("btn_play");
    EXPECT_EQ(State(), "States.SLobby") << "PLAY does not play a shut chapter";

    // a replay of A1 for three stars instead of one opens it
    Game::Stars().Record("A1", 3, 1);
    EXPECT_TRUE(Game::ChapterOpen(1));
    Game::Fsm().Signal("btn_play");
    EXPECT_EQ(State(), "States.SPlay");
}

// A save of the levels before chapters: its progress at the second chapter's second level,
// one star won on each of the first chapter's. Nothing it reached is shut, its stars and
// coins are as they were, and the save says so from now on.
TEST_F(ChapterGate, ASaveFromBeforeChaptersKeepsEveryLevelItHadReached) {
    UseSave(R"({"prefs_data": "{\"level\": 3, \"coins\": 40}", )" + Stars(1, 1) + R"(}"})");
    BootToLobby();
    EXPECT_TRUE(Game::ChapterOpen(1)) << "two stars of four, but reached before";
    EXPECT_EQ(Game::Stars().opened, 3);
    EXPECT_EQ(nlohmann::json::parse(engine.settings.GetString("stars_data"))["opened"], 3);
    EXPECT_EQ(Game::Stars().StarsOf("A1"), 1) << "the stars keep their levels, by name";
    EXPECT_EQ(Game::Prefs().coins, 40);
    EXPECT_EQ(Game::Prefs().level, 3);
    EXPECT_FALSE(Value<bool>("canvas_map_visible"));

    // a new save at the same place, its stars written since chapters came, is held at the gate
    UseSave(R"({"prefs_data": "{\"level\": 2, \"coins\": 0}", )" + Stars(1, 1) + R"(, \"opened\": 0}"})");
    Game::Load(engine);
    EXPECT_FALSE(Game::ChapterOpen(1));
}

}  // namespace
