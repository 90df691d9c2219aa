// The level map and the result's stars on the shipped screens and levels.
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "engine/audio/audio_playback.h"
#include "engine/host/common/ui_verbs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/editor/editor_session.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/guest_level.h"
#include "game/screens/level_map.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "tests/support/shipped_game.h"

namespace {

using LevelMapColumns = testing_support::EngineTest;

TEST_F(LevelMapColumns, FewerThanOneAreRefusedAtLoadNamingTheFileAndField) {
    // The component types are enough to read this scene, so the rest of the game is not installed.
    tagalong_app::RegisterAllComponents(engine);
    WriteContent("scenes/S.json",
                 R"({"objects": [{"name": "Map", "components": [{"type": "LevelMap", "columns": 0}]}]})");
    engine.scenes.LoadFirst("S");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(
        lines[0].find("S.json: object \"Map\" components[0] LevelMap field \"columns\": expected 1 or more, found 0"),
        std::string::npos)
        << lines[0];
}

class LevelMapTest : public testing_support::ShippedGameTest {
protected:
    static int ShippedLevels() {
        int n = 0;
        for (const auto& f :
             std::filesystem::directory_iterator(std::filesystem::path(testing_support::ContentDir()) / "levels"))
            n += f.path().extension() == ".json";
        return n;
    }
    // The shipped game with saved progress at `level` and the stars given, booted into the lobby;
    // a save from before chapters (all it reached open) unless it says what it holds open.
    void Boot(int level, const nlohmann::json& stars = nlohmann::json::array(),
              const nlohmann::json& mine = nlohmann::json::array(), std::optional<int> opened = std::nullopt) {
        nlohmann::json starsData = {{"levels", stars}};
        if (opened) starsData["opened"] = *opened;
        ShippedGameTest::Boot(nlohmann::json({{"prefs_data", nlohmann::json({{"level", level}, {"coins", 0}}).dump()},
                                              {"stars_data", starsData.dump()},
                                              {"custom_levels", mine.dump()}})
                                  .dump());
    }
    glm::vec2 Centre(const std::string& name) {
        std::string why;
        auto at = engine::ShownUiCentre(engine, name, why);
        EXPECT_TRUE(at) << why;
        return at.value_or(glm::vec2(0.0f));
    }
    void Tap(const std::string& name) { ShippedGameTest::Tap(name, 1); }
    void OpenMap() {
        Tap("MapButton");
        Frames(30);
        map = engine.FindFirstObjectOfType<Tagalong::LevelMap>();
        ASSERT_NE(map, nullptr);
    }
    // The wheel turned far enough to reach the map's last row.
    void ScrollToEnd() {
        for (int i = 0; i < 40; ++i) engine.input.QueueWheel(-1.0f);
        Frames(1);
    }
    engine::SceneObject& Tile(int number) { return *engine.FindObject("Tile" + std::to_string(number)); }
    glm::vec4 StarColour(int tile, int star) {
        return Tile(tile)
            .transform()
            .Find("Stars/Star" + std::to_string(star))
            ->object()
            .GetComponent<engine::Image>()
            ->color;
    }
    bool Locked(int tile) { return Tile(tile).transform().Find("Lock")->object().activeSelf(); }
    Tagalong::LevelMap* map = nullptr;
    const glm::vec4 gold{1.0f, 0.8f, 0.15f, 1.0f};
};

TEST_F(LevelMapTest, TilesShowTheStarsTheNextLevelAndTheLockedOnes) {
    // Saved progress counts levels won: with 2, tiles 1 and 2 are done, tile 3 is next and tile 4
    // is the first locked one.
    Boot(2, nlohmann::json::parse(R"([{"name": "Level01", "stars": 3, "moves": 2},
                                      {"name": "Level02", "stars": 1, "moves": 9}])"));
    OpenMap();
    EXPECT_EQ(StarColour(1, 3), gold);
    EXPECT_EQ(StarColour(2, 1), gold);
    EXPECT_NE(StarColour(2, 2), gold);
    EXPECT_FALSE(Locked(3)) << "the next level";
    EXPECT_TRUE(Locked(4));
    EXPECT_EQ(Tile(3).GetComponent<engine::Image>()->color, map->nextColor);
    const int n = static_cast<int>(Game::Levels().size());
    // 3 stars and 1 star make 4, out of three for each shipped level.
    EXPECT_EQ(Game::Data().Get<std::string>("map_stars", ""), "4/" + std::to_string(3 * n));
    // The fallback "?" tells a round text set to empty from one never set.
    EXPECT_EQ(Game::Data().Get<std::string>("map_round", "?"), "");

    Tap("Tile4");
    EXPECT_EQ(alerts, std::vector<std::string>{"LOCKED"});
    EXPECT_EQ(State(), "States.SLobby");
    Tap("Tile1");  // a won level: played again, straight from its load
    Frames(3);
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Game::Data().Get<std::string>("level_display", ""), "LEVEL 1");
    // Level indices count from 0, so tile 1 is 0; the fallback -1 would mean no replay.
    EXPECT_EQ(Game::Data().Get<int>("replay_level", -1), 0);
    EXPECT_FALSE(Game::Data().Get<bool>("canvas_map_visible", true));
}

// A coin taken on a level not yet won is shown as pending, on that level's tile and in play,
// never in the banked count, so no number drops when a new start of the program forgets it.
TEST_F(LevelMapTest, ACoinNotYetBankedIsPendingOnItsTileUntilTheNextWin) {
    Boot(2);
    Game::Fsm().Signal("btn_play");
    Frames(3);
    ASSERT_EQ(Game::Data().Get<std::string>("level_name", ""), "Level03");
    Game::Fsm().Signal("get_coin");
    EXPECT_EQ(Game::Data().Get<std::string>("banked_coins", ""), "0");
    EXPECT_EQ(Game::Data().Get<std::string>("pending_coins_shown", ""), "+1");
    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_home");
    Frames(40);
    ASSERT_EQ(State(), "States.SLobby");
    OpenMap();
    auto pending = [this](int tile) {
        const auto* badge = Tile(tile).transform().Find("Pending");
        return badge->object().activeSelf() ? badge->Find("Label")->object().GetComponent<engine::Text>()->text
                                            : std::string();
    };
    EXPECT_EQ(pending(3), "+1");
    EXPECT_EQ(pending(1), "");
    Tap("Tile1");  // a won level again: its win banks every pending coin
    Frames(3);
    Game::Fsm().Signal("win");
    Frames(3);
    EXPECT_EQ(Game::Data().Get<std::string>("banked_coins", ""), "1");
    EXPECT_EQ(Game::Data().Get<std::string>("pending_coins_shown", "?"), "");
    Game::Data().Set(Tagalong::Keys::kCanvasMapVisible, true);
    Frames(1);
    EXPECT_EQ(pending(3), "") << "banked by the win of another level";
}

TEST_F(LevelMapTest, OnceTheLevelsComeRoundNothingIsLockedAndTheRoundIsShown) {
    const int n = ShippedLevels();
    // Progress runs on past the last level: n + 4 wraps to index 4 in the second round, which is
    // tile 5 and shows as LEVEL 5.
    Boot(n + 4);
    OpenMap();
    ASSERT_EQ(static_cast<int>(Game::Levels().size()), n);
    EXPECT_EQ(Game::Data().Get<std::string>("map_round", ""), "ROUND 2");
    for (int tile = 1; tile <= n; ++tile) EXPECT_FALSE(Locked(tile)) << tile;
    Tap("Tile5");  // the next level: play on from the progress
    Frames(3);
    EXPECT_EQ(State(), "States.SPlay");
    // -1 stands for playing on from the progress; the fallback 0 makes sure it was really stored.
    EXPECT_EQ(Game::Data().Get<int>("replay_level", 0), -1);
    EXPECT_EQ(Game::Data().Get<std::string>("level_display", ""), "LEVEL 5");
}

TEST_F(LevelMapTest, ScrollsByDragWheelAndKeysAndADragIsNoTap) {
    Boot(ShippedLevels() + 1);  // every tile open, the next one in the first row: no scroll to show it
    OpenMap();
    EXPECT_EQ(map->scroll(), 0.0f);
    // a tile of the third row dragged up the screen by 300 pixels: it follows the finger, which lets go over it
    const glm::vec2 from = Centre("Tile9");
    engine.input.QueuePointer({engine::PointerPhase::Press, from});
    // Moves of 100, 200 and 300 pixels in a single frame, ending where the release comes, so the
    // scroll must follow the whole way and not just the first step.
    for (int i = 1; i <= 3; ++i) engine.input.QueuePointer({engine::PointerPhase::Move, from - glm::vec2(0, 100 * i)});
    engine.input.QueuePointer({engine::PointerPhase::Release, from - glm::vec2(0, 300)});
    Frames(1);
    // Scroll is measured in units of which 720 span the screen's width. On a screen 1440 pixels
    // wide a pixel is 0.5, and the drag of 300 pixels scrolls by 150.
    const float perPixel = 720.0f / static_cast<float>(engine.screen.width);
    EXPECT_NEAR(map->scroll(), 300.0f * perPixel, 0.01f);
    EXPECT_EQ(State(), "States.SLobby") << "the drag played no level";

    engine.input.QueueWheel(1.0f);  // away from the player: back up by a row
    Frames(1);
    // One notch is one row, pitch.y in the same units.
    EXPECT_NEAR(map->scroll(), 300.0f * perPixel - map->pitch.y, 0.01f);
    engine.input.QueueKey(engine::KeyCode::UpArrow, true);
    Frames(1);
    // Less than a row was left, so the key's step has to be cut short at 0.
    EXPECT_EQ(map->scroll(), 0.0f) << "never above the first row";
    ScrollToEnd();
    const float most = map->scroll();
    engine.input.QueueWheel(-1.0f);
    Frames(1);
    EXPECT_EQ(map->scroll(), most) << "never below the last row";
    // Were everything to fit on the screen, the end would be 0 and the comparison above would
    // prove nothing.
    EXPECT_GT(most, 0.0f);

    engine.input.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine.input.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine.input.QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(Game::Data().Get<bool>("canvas_map_visible", true));
}

// Ten levels won with a star each, ten of the fifteen the second chapter needs: the lobby
// opens on the map, whose headings name each chapter with the stars it holds or what opens
// it, and whose shut chapter's next level says, tapped, how many stars are missing.
TEST_F(LevelMapTest, TheLevelsStandUnderTheirChaptersAndAShutOneSaysWhatOpensIt) {
    nlohmann::json stars = nlohmann::json::array();
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", i);
        stars.push_back({{"name", name}, {"stars", 1}, {"moves", 9}});
    }
    Boot(10, stars, nlohmann::json::array(), 0);
    EXPECT_TRUE(Game::Data().Get<bool>("canvas_map_visible", false)) << "the next level lies behind a gate";
    auto text = [&](const char* path) {
        return *engine.FindObject("Tiles")->transform().Find(path)->object().GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Chapter1/Name"), "BASICS");
    EXPECT_EQ(text("Chapter1/Gate"), "10 OF 30 STARS");
    EXPECT_EQ(text("Chapter2/Name"), "STOPS");
    EXPECT_EQ(text("Chapter2/Gate"), "15 STARS OPEN IT: YOU HAVE 10");
    EXPECT_FALSE(Locked(10));
    EXPECT_TRUE(Locked(11)) << "the next level, behind the gate";
    Tap("Tile11");
    EXPECT_EQ(alerts.back(), "5 MORE STARS NEEDED\nREPLAY LEVELS IN FEWER MOVES");
    EXPECT_EQ(State(), "States.SLobby");
    // a level won again for three stars instead of one: the chapter opens
    Game::Stars().Record("Level01", 3, 2);
    Game::Stars().Record("Level02", 3, 2);
    Game::Stars().Record("Level03", 3, 2);
    Tap("MapBackButton");
    Tap("MapButton");
    Frames(30);
    EXPECT_EQ(text("Chapter2/Gate"), "0 OF 30 STARS");
    EXPECT_FALSE(Locked(11));
}

TEST_F(LevelMapTest, ThePlayersOwnLevelsFollowTheShippedOnesAndMakeOpensTheEditor) {
    Boot(3, nlohmann::json::array(), nlohmann::json::parse(R"([
        {"name": "MY LEVEL 1", "levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 2}]},
        {"name": "MY LEVEL 2", "levelSize": {"x": 4, "y": 3}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 3, "y": 2}]},
        {"name": "THE LONGEST LEVEL NAME OF ALL", "levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0},
         "bots": [{"x": 2, "y": 1}]}])"));
    OpenMap();
    ASSERT_NE(engine.FindObject("MyLevelsHeading"), nullptr);
    ASSERT_NE(engine.FindObject("MyTile3"), nullptr);
    EXPECT_EQ(engine.FindObject("MyTile4"), nullptr);
    EXPECT_EQ(engine.FindObject("MyTile2")->GetComponent<engine::Image>()->color, map->myColor);
    // each tile says which level it is: its name under its number, on two short lines at most
    auto name = [&](const char* tile) {
        return *engine.FindObject(tile)->transform().Find("Name")->object().GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(name("MyTile2"), "MY LEVEL 2");
    EXPECT_EQ(name("MyTile3"), "THE LONGEST\nLEVEL NA...");
    ScrollToEnd();
    Tap("MyTile2");
    Frames(3);
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Game::Data().Get<std::string>("level_display", ""), "MY LEVEL 2");
    ASSERT_NE(Tagalong::CurrentGuest(engine), nullptr);
    EXPECT_EQ(Tagalong::CurrentGuest(engine)->level.levelSize, glm::ivec2(4, 3));
    EXPECT_FALSE(Tagalong::CurrentGuest(engine)->fromEditor);
    // a coin a guest's level gives counts as it plays, and is never the player's to bank
    Game::Fsm().Signal("get_coin");
    EXPECT_EQ(Game::Data().Get<std::string>("pending_coins_shown", ""), "+1");
    EXPECT_EQ(Game::Data().Get<int>("pending_coins", -1), 0);

    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_home");
    Frames(3);
    EXPECT_EQ(Tagalong::CurrentGuest(engine), nullptr) << "home is the player's own game";
    OpenMap();
    Tap("MapMakeButton");
    EXPECT_EQ(State(), "States.SEdit");
    Frames(2);
    EXPECT_EQ(engine.scenes.activeSceneName(), "LevelEditor");
}

// Three saved levels, beside other saved data; the map scrolled down to them.
// (in full, as a save writes them back).
const char* kThreeOfMine = R"([
    {"name": "ONE", "levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0}, "walls": [],
     "bots": [{"x": 2, "y": 2}], "coins": [], "moves": 0, "stars": []},
    {"name": "TWO", "levelSize": {"x": 4, "y": 3}, "startPos": {"x": 0, "y": 0}, "walls": [],
     "bots": [{"x": 3, "y": 2}], "coins": [], "moves": 0, "stars": []},
    {"name": "THREE", "levelSize": {"x": 3, "y": 4}, "startPos": {"x": 0, "y": 0}, "walls": [],
     "bots": [{"x": 2, "y": 3}], "coins": [], "moves": 0, "stars": []}])";

// Another window (another process: what it leaves is the file) saves a level while the
// map is closed: the next opening of the map shows it.
TEST_F(LevelMapTest, ALevelAnotherWindowSavedShowsTheNextTimeTheMapOpens) {
    Boot(3);
    OpenMap();
    EXPECT_EQ(engine.FindObject("MyTile1"), nullptr);
    Tap("MapBackButton");
    auto save = nlohmann::json::parse(engine.settings.GetString("prefs_data", "{}"));
    std::ofstream(dir() / "save.json") << nlohmann::json(
                                              {{"prefs_data", save.dump()},
                                               {"custom_levels", nlohmann::json::parse(kThreeOfMine).dump()}})
                                              .dump();
    OpenMap();
    ScrollToEnd();
    EXPECT_NE(engine.FindObject("MyTile3"), nullptr);
}

// The saved levels as kThreeOfMine writes them: without the ids that saving gave them.
nlohmann::json SavedWithoutIds(const engine::Engine& engine) {
    auto saved = nlohmann::json::parse(engine.settings.GetString("custom_levels", ""));
    for (auto& level : saved) level.erase("id");
    return saved;
}

TEST_F(LevelMapTest, ASavedLevelOpensAgainInTheEditorAndSavesBackUnderItsName) {
    Boot(3, nlohmann::json::array(), nlohmann::json::parse(kThreeOfMine));
    OpenMap();
    ScrollToEnd();
    Tap("MyLevelsEdit");
    Tap("MyTile2");
    Frames(3);
    ASSERT_EQ(engine.scenes.activeSceneName(), "LevelEditor");
    Tagalong::LevelEdit& edit = Tagalong::EditorSession::Get(engine).edit();
    EXPECT_EQ(edit.level().name, "TWO");
    EXPECT_EQ(edit.level().levelSize, glm::ivec2(4, 3));
    EXPECT_FALSE(edit.CanUndo()) << "undo starts from the level opened";
    EXPECT_EQ(Game::Data().Get<std::string>("editor_title", ""), "TWO");
    ASSERT_TRUE(edit.Press(Tagalong::Tool::Wall, {1, 1}));
    edit.Release();
    Tap("EditorSave");
    const auto saved = SavedWithoutIds(engine);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1]["name"], "TWO");
    EXPECT_EQ(saved[1]["walls"].dump(), R"([{"x":1,"y":1}])");
    EXPECT_EQ(saved[0], nlohmann::json::parse(kThreeOfMine)[0]);
    EXPECT_EQ(saved[2], nlohmann::json::parse(kThreeOfMine)[2]);
}

// A delete asks first; KEEP (or Escape) leaves everything, DELETE takes out that level alone
// and the map shows the list as it is now. The editor, which had it open, keeps the board
// but no longer saves over the name.
TEST_F(LevelMapTest, ASavedLevelIsDeletedOnceConfirmedAndNothingElseChanges) {
    Boot(3, nlohmann::json::array(), nlohmann::json::parse(kThreeOfMine));
    OpenMap();
    ScrollToEnd();
    Tap("MyLevelsEdit");
    Tap("MyTile2");
    Frames(3);
    Tap("EditorHome");
    Frames(40);
    OpenMap();
    const std::string others =
        engine.settings.GetString("prefs_data", "") + engine.settings.GetString("stars_data", "");
    ScrollToEnd();
    Tap("MyLevelsDelete");
    Tap("MyTile2");
    EXPECT_TRUE(engine.FindObject("DeletePanel")->activeSelf());
    Tap("DeleteKeep");
    Tap("MyTile2");
    engine.input.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine.input.QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(engine.FindObject("DeletePanel")->activeSelf());
    EXPECT_TRUE(Game::Data().Get<bool>("canvas_map_visible", false)) << "Escape closed the question, not the map";
    EXPECT_EQ(nlohmann::json::parse(engine.settings.GetString("custom_levels", "")),
              nlohmann::json::parse(kThreeOfMine));

    Tap("MyTile2");
    Tap("DeleteConfirm");
    Frames(1);
    auto left = nlohmann::json::parse(kThreeOfMine);
    left.erase(1);
    EXPECT_EQ(SavedWithoutIds(engine), left);
    EXPECT_EQ(engine.settings.GetString("prefs_data", "") + engine.settings.GetString("stars_data", ""), others);
    EXPECT_EQ(engine.FindObject("MyTile3"), nullptr);
    Tap("MyLevelsDelete");  // done deleting: a tap plays again
    Tap("MyTile2");
    Frames(3);
    EXPECT_EQ(Game::Data().Get<std::string>("level_display", ""), "THREE");

    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_home");
    Frames(3);
    OpenMap();
    Tap("MapMakeButton");
    Frames(3);
    EXPECT_EQ(Tagalong::EditorSession::Get(engine).edit().level().name, "");
    Tap("EditorSave");
    const auto saved = nlohmann::json::parse(engine.settings.GetString("custom_levels", ""));
    ASSERT_EQ(saved.size(), 3u) << "saved as a new level after the others";
    EXPECT_EQ(saved[0]["name"], "ONE");
    EXPECT_EQ(saved[1]["name"], "THREE");
}

// Scrolled to its end, the map's last row stands clear above the floating MAKE A LEVEL,
// with the player's levels and without, and after a delete has remade them.
TEST_F(LevelMapTest, TheLastRowScrollsClearOfTheMakeButton) {
    // Scrolls to the end and compares the named tile with the button. It can be used repeatedly on
    // an open map, since notches past the end change nothing.
    const auto clear = [this](const std::string& last) {
        for (int i = 0; i < 60; ++i) engine.input.QueueWheel(-1.0f);
        Frames(1);
        const auto rect = [this](const std::string& name) {
            const auto* rt = dynamic_cast<const engine::RectTransform*>(&engine.FindObject(name)->transform());
            // An element without a rectangle on the screen gives an empty one of height 0, which
            // the height check below turns into a failure.
            return rt->ScreenRectangle().value_or(engine::ScreenRect{});
        };
        const engine::ScreenRect tile = rect(last), button = rect("MapMakeButton");
        EXPECT_GT(tile.height, 0.0f) << last;
        // In these rectangles y grows upward: the tile's lower edge must be at or over the
        // button's upper edge.
        EXPECT_GE(tile.y, button.y + button.height) << last << " is under the button";
    };
    Boot(3);
    OpenMap();
    clear("Tile" + std::to_string(ShippedLevels()));
    // Boots the same engine a second time with another save, so map and tiles must be looked up
    // again.
    Boot(3, nlohmann::json::array(), nlohmann::json::parse(kThreeOfMine));
    OpenMap();
    clear("MyTile3");
    Tap("MyLevelsDelete");
    Tap("MyTile3");
    Tap("DeleteConfirm");
    Frames(1);
    // With the third level deleted the second is the last, and the end of the scroll must have
    // moved up with it.
    clear("MyTile2");
}

// A saved level the checker refuses (here a bot on a wall) is not played half: its tile is
// locked, a tap says why, and the list is left as it was saved.
TEST_F(LevelMapTest, ASavedLevelTheCheckerRefusesIsKeptButNotPlayed) {
    // The refused level comes first, so that FINE behind it shows one bad entry does not spoil the
    // rest.
    const auto mine = nlohmann::json::parse(R"([
        {"name": "ON A WALL", "levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0},
         "walls": [{"x": 2, "y": 2}], "bots": [{"x": 2, "y": 2}]},
        {"name": "FINE", "levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 2}]}])");
    Boot(3, nlohmann::json::array(), mine);
    OpenMap();
    EXPECT_TRUE(engine.FindObject("MyTile1")->transform().Find("Lock")->object().activeSelf());
    EXPECT_FALSE(engine.FindObject("MyTile2")->transform().Find("Lock")->object().activeSelf());
    ScrollToEnd();
    Tap("MyTile1");
    Frames(3);
    EXPECT_EQ(State(), "States.SLobby");
    EXPECT_EQ(Tagalong::CurrentGuest(engine), nullptr);
    EXPECT_EQ(alerts, std::vector<std::string>{"CANNOT PLAY"});
    // The entry is counted from 1, as the tile is, while bots[0] counts from 0, as in the JSON.
    EXPECT_TRUE(
        LoggedContaining("error: Saved level \"ON A WALL\" (\"custom_levels\", entry 1) cannot be played: bots[0]: "))
        << testing::PrintToString(lines);
    // Compared as text: refusing the level must not drop, repair or rewrite it.
    EXPECT_EQ(engine.settings.GetString("custom_levels", ""), mine.dump());
    Tap("MyTile2");
    Frames(3);
    EXPECT_EQ(State(), "States.SPlay");

    // it can be mended, though: opened in the editor, its error is on the status line
    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_home");
    Frames(3);
    OpenMap();
    ScrollToEnd();
    Tap("MyLevelsEdit");
    Tap("MyTile1");
    Frames(3);
    ASSERT_EQ(engine.scenes.activeSceneName(), "LevelEditor");
    EXPECT_EQ(Game::Data().Get<std::string>("editor_title", ""), "ON A WALL");
    // rfind with position 0 can match only at the start, so this asks whether the status begins
    // with these words.
    EXPECT_EQ(Game::Data().Get<std::string>("editor_status", "").rfind("cannot play", 0), 0u);
}

// Hundreds of saved levels: only the rows in view are laid out and drawn, so the map
// scrolls as lightly as with a few.
TEST_F(LevelMapTest, OnlyTheRowsInViewOfVeryManyLevelsAreShown) {
    // Tiles count from 1 and these names from 0, so the last tile, MyTile400, is L399.
    nlohmann::json mine = nlohmann::json::array();
    for (int i = 0; i < 400; ++i)
        mine.push_back({{"name", "L" + std::to_string(i)},
                        {"levelSize", {{"x", 3}, {"y", 3}}},
                        {"startPos", {{"x", 0}, {"y", 0}}},
                        {"bots", {{{"x", 2}, {"y", 2}}}}});
    Boot(0, nlohmann::json::array(), mine);
    OpenMap();
    const auto shown = [this] {
        int n = 0;
        // FindObject must return hidden tiles too: all 400 objects exist, and only their active
        // flag changes with the scroll.
        for (int i = 1; i <= 400; ++i) n += engine.FindObject("MyTile" + std::to_string(i))->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0) << "the map opens at the top, far above them";
    EXPECT_TRUE(Tile(1).activeSelf());
    // More notches than the map has rows, so the scroll ends at the last one.
    for (int i = 0; i < 200; ++i) engine.input.QueueWheel(-1.0f);  // past the last row
    Frames(1);
    EXPECT_TRUE(engine.FindObject("MyTile400")->activeSelf());
    EXPECT_FALSE(Tile(1).activeSelf());
    // Keeps the upper bound below from passing with nothing shown at all.
    EXPECT_GT(shown(), 0);
    // Ten rows' worth is a loose limit: with 4 columns, fewer than 40 of the 400 tiles may be
    // active.
    EXPECT_LT(shown(), 10 * map->columns) << "a screen's rows and one either side";
    Tap("MyTile400");
    Frames(3);
    EXPECT_EQ(Game::Data().Get<std::string>("level_display", ""), "L399");
}

TEST_F(LevelMapTest, TheResultsStarsPopInOneByOneWithASoundEach) {
    Boot(0);
    Game::Fsm().Signal("btn_play");
    Frames(1);
    // Set before the win, so that the result screen finds the count when it opens.
    Game::Data().Set("result_stars", 2);
    Game::Fsm().Signal("win");
    auto stars = [this] {
        std::vector<glm::vec4> out;
        for (int i = 1; i <= 3; ++i)
            out.push_back(engine.FindObject("ResultCanvas")
                              ->transform()
                              .Find("Window/Card/Stars/Star" + std::to_string(i))
                              ->object()
                              .GetComponent<engine::Image>()
                              ->color);
        return out;
    };
    auto starSounds = [this] {
        int n = 0;
        // The playback keeps a list of the clips played, so the count grows over the test: 0, then
        // 1, then 2.
        for (const auto& p : engine.Service<engine::AudioPlayback>().played()) n += p.clipName == "star";
        return n;
    };
    EXPECT_EQ(starSounds(), 0) << "not before the screen has slid in";
    Frames(25);  // 0.42 s: the first star
    EXPECT_EQ(stars()[0], gold);
    EXPECT_NE(stars()[1], gold);
    EXPECT_EQ(starSounds(), 1);
    // A further second, ample for the second star; the third must still be unlit and silent.
    Frames(60);
    EXPECT_EQ(stars()[1], gold);
    EXPECT_NE(stars()[2], gold) << "a third star was not earned";
    EXPECT_EQ(starSounds(), 2);
}

}  // namespace
