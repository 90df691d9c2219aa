/*
 * Runs the game's flow as a player would: a test writes a save and content files, boots the
 * engine, sends named signals to the state machine, then reads the current state, the shared data
 * keys, the log lines and the stored settings. A scene load takes a frame, so a restart first
 * shows States.SLoad and settles after Frames(1). Game's functions are static, so states, levels
 * and progress are reached through them and not through the engine. The first two tests need no
 * engine, and two near the end use its settings or resources without booting the game.
 */
#include "game/flow/collation.h"
#include "game/flow/states.h"
#include "tests/game/flow/flow_fixture.h"
#include "toolkit/core/a_signal.h"
#include "toolkit/core/joystick_signal.h"

namespace {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Controls::JoystickState;
using testing_support::FlowTest;

TEST(GameStartup, ResolutionAndVerticalSync) {
    struct Case {
        int w, h, height;
    };
    // The expected heights are those of a picture scaled to 720 wide, cut to a whole number: 2340
    // * 720 / 1080 is 1560, and 2436 * 720 / 1125 is 1559.04, so 1559. A screen 720 wide keeps its
    // own height.
    for (Case c : {Case{1080, 1920, 1280}, Case{1080, 2340, 1560}, Case{720, 1280, 1280}, Case{1125, 2436, 1559}})
        EXPECT_EQ(Game::RequestedHeight(c.w, c.h), c.height) << c.w << "x" << c.h;
    // The switch lies between 70 and 71: up to 70 the count is 1, from 71 on it is 2, so 120 Hz
    // gives 60 frames a second and 90 Hz gives 45. A rate of 0 still gives 1.
    for (auto [rate, count] : {std::pair{60, 1}, {70, 1}, {71, 2}, {90, 2}, {120, 2}, {0, 1}})
        EXPECT_EQ(Game::VSyncCountFor(rate), count) << rate;
}

TEST(GameStartup, LevelNamesSortAsText) {
    std::vector<std::string> names{"Level2", "level1", "Level10", "Level1", "Level_3", "Level01"};
    // The comparison returns a signed number, and below 0 means less. Names it held equal would
    // keep the order they have in the list, as the sort is stable.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return Tagalong::CompareNames(a, b) < 0; });
    // Digits are compared one character at a time, not as numbers: Level10 comes before Level2
    // because 1 is less than 2. The underscore goes before the digits, and case does not outweigh
    // a later character, so level1 stands between Level01 and Level10.
    EXPECT_EQ(names, (std::vector<std::string>{"Level_3", "Level01", "level1", "Level1", "Level10", "Level2"}));
}

TEST_F(FlowTest, FirstStartOnANewDevice) {
    // The screen has to be described before the boot, since the start makes its one resolution
    // request from it: 2340 * 720 / 1080 gives the 1560 below.
    engine.screen.width = 1080;
    engine.screen.height = 2340;
    engine.screen.currentRefreshRate = 90;
    BootToLobby();
    ASSERT_EQ(engine.screen.resolutionRequests.size(), 1u);
    EXPECT_EQ(engine.screen.resolutionRequests[0].height, 1560);
    // The request asks for 60 although the screen runs at 90; the count of 2 on the next line
    // comes from that 90.
    EXPECT_EQ(engine.screen.resolutionRequests[0].refreshRate, 60);
    EXPECT_EQ(engine.screen.vSyncCount, 2);
    EXPECT_EQ(State(), "States.SLobby");
    EXPECT_EQ(Value<std::string>("game_title"), "TAGALONG");
    EXPECT_EQ(Value<std::string>("level_title"), "LEVEL 0");
    EXPECT_EQ(Value<std::string>("level_cur"), "0");
    EXPECT_EQ(Value<std::string>("level_next"), "1");
    EXPECT_EQ(Value<std::string>("total_coins"), "0");
    EXPECT_TRUE(Value<bool>("canvas_lobby_visible"));
    // The fallback is true so that a key nobody has set fails the check; with the usual false it
    // would pass unnoticed.
    EXPECT_FALSE(Value<bool>("loader_visible", true));
    // Time stands still in the lobby and runs at 1 once play has begun.
    EXPECT_EQ(engine.time.timeScale, 0.0f);
    // levels in text order, each name logged
    ASSERT_EQ(Game::Levels().size(), 3u);
    // The fixture writes Level2, Level10 and Level1 in that order; sorted as text they are Level1,
    // Level10, Level2, so index 1 is Level10.
    EXPECT_EQ(Game::Levels()[1].name, "Level10");
    EXPECT_TRUE(Logged("log: Debug:    Level10"));
    EXPECT_TRUE(Logged("log: Info:    FSM.Go States.SInit"));
    EXPECT_FLOAT_EQ(Game::Settings().StepDuration, 0.1f);
    EXPECT_FLOAT_EQ(Game::Settings().botTimeout, 2.0f) << "members not in the asset keep the new-asset values";
}

// A level the checker finds unplayable is left out with the checker's own lines; the rest play.
TEST_F(FlowTest, ALevelTheCheckerRefusesIsLeftOutWithItsErrorLines) {
    struct Case {
        const char* fields;  // beside a 5x5 grid
        std::vector<std::string> errors;
    };
    // Each row breaks one rule, the last row two. After the first row startPos is left out and
    // stands at (0, 0), which is why a bot or a coin there is reported as being on the runner's
    // cell.
    const std::vector<Case> cases = {
        {R"("startPos": {"x": 7, "y": 7}, "bots": [{"x": 2, "y": 2}])", {"startPos: (7, 7) is outside the 5x5 grid"}},
        {R"("bots": [])", {"bots: no bot: there is nothing to catch"}},
        {R"("bots": [{"x": 0, "y": 0}])", {"bots[0]: is the runner's cell, startPos"}},
        {R"("bots": [{"x": 4, "y": 4}], "walls": [{"x": 9, "y": 0}])", {"walls[0]: (9, 0) is outside the 5x5 grid"}},
        {R"("bots": [{"x": 4, "y": 4}], "moves": -3)", {"moves: is negative; 0 or leaving it out means no budget"}},
        {R"("bots": [{"x": 4, "y": 4}], "stars": [5, 2])",
         {"stars: expected [three_star_moves, two_star_moves], 1 or more, the first no larger than the second"}},
        {R"("bots": [{"x": 4, "y": 4}], "walls": [{"x": 2, "y": 0}], "coins": [{"x": 2, "y": 0}, {"x": 0, "y": 0}])",
         {"coins[0]: (2, 0) is a wall", "coins[1]: is the runner's cell, startPos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        WriteContent("levels/Level1.json", std::string(R"({"levelSize": {"x": 5, "y": 5}, )") + c.fields + "}");
        // Each row gets an engine of its own on the same content folder, so levels and log lines
        // of the row before cannot mix in. The fixture's own engine is not booted in this test.
        engine::Engine fresh;
        fresh.resources.SetRoot((dir() / "content").string());
        std::vector<std::string> errors;
        // The sink has to be in place before the boot, as the levels are checked while the game
        // starts. Other kinds of log line are passed over.
        fresh.console.SetSink([&](const engine::ConsoleEntry& e) {
            if (e.type == engine::LogType::Error) errors.push_back(e.text);
        });
        tagalong_app::MakeGameSetup().install(fresh);
        fresh.Boot("Boot");
        std::vector<std::string> expected;
        for (const std::string& e : c.errors)
            expected.push_back(fresh.resources.DisplayPath("levels/Level1", ".json") + ": " + e);
        // The whole list is compared, so an extra error or another order fails too; the last row
        // needs coins[0] before coins[1].
        EXPECT_EQ(errors, expected);
        ASSERT_EQ(Game::Levels().size(), 2u);
        EXPECT_EQ(Game::Levels()[0].name, "Level10") << "the others play on";
    }
}

// A level file's name is outside input: bytes that are not UTF-8 become text in the level's
// name, which a win writes into the stars; a link round in a loop, or to nothing, among the
// levels is left out with a line that says what it is, and the others play.
TEST_F(FlowTest, ALevelOfAnyNamePlaysAndWhatIsNoFileIsSaidAndLeftOut) {
    const std::string level =
        R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 2}]})";
    std::filesystem::remove(dir() / "content/levels/Level1.json");
    // The byte 0xFF cannot occur in UTF-8. In the level's name it becomes four plain characters: a
    // backslash, x, F and F.
    WriteContent("levels/Level1\xff.json", level);
    // The two links name each other, so following them never reaches a file; the third points to a
    // name that does not exist.
    std::filesystem::create_symlink("Loop2.json", dir() / "content/levels/Loop1.json");
    std::filesystem::create_symlink("Loop1.json", dir() / "content/levels/Loop2.json");
    std::filesystem::create_symlink("gone.json", dir() / "content/levels/Nowhere.json");
    BootToLobby();
    for (const char* name : {"Loop1", "Loop2"})
        EXPECT_TRUE(Logged("error: " + engine.resources.DisplayPath(std::string("levels/") + name, ".json") +
                           ": is a link that leads round in a loop; left out"));
    EXPECT_TRUE(LoggedContaining("Nowhere.json: is a link to "));
    // Three of the six entries remain: the renamed level, Level10 and Level2.
    ASSERT_EQ(Game::Levels().size(), 3u);
    EXPECT_EQ(Game::Levels()[0].name, "Level1\\xFF");
    Game::Fsm().Signal("btn_play");
    // No moves are made here, so the test itself puts in the name, stars and moves that the win
    // stores. They must be set before the signal, which writes them at once.
    Game::Data().Set("level_name", Game::Levels()[0].name);
    Game::Data().Set("result_stars", 3);
    Game::Data().Set("moves_used", 2);
    Game::Fsm().Signal("win");
    // JSON doubles the name's single backslash, so the stored text holds two.
    EXPECT_EQ(engine.settings.GetString("stars_data"),
              R"({"levels":[{"name":"Level1\\xFF","stars":3,"moves":2}],"opened":0})");
}

TEST_F(FlowTest, TheLevelEditorSceneStartsNoStateButLoadsEverything) {
    WriteContent("scenes/LevelEditor.json", R"({"objects": []})");
    // prefs_data is JSON text kept as a string inside the save's own JSON, hence the escaped
    // quotes.
    UseSave(R"({"prefs_data": "{\"level\": 4, \"coins\": 2}"})");
    Boot("LevelEditor");
    Frames(2);
    // The fixture gives an empty text when the state machine has no current state.
    EXPECT_EQ(State(), "");
    EXPECT_EQ(Game::Levels().size(), 3u);
    EXPECT_EQ(Game::Prefs().level, 4);
}

TEST_F(FlowTest, CoinsAreBankedOnAWinAndSaved) {
    UseSave(R"({"prefs_data": "{\"level\": 0, \"coins\": 5}"})");
    BootToLobby();
    Game::Fsm().Signal("btn_play");
    EXPECT_EQ(State(), "States.SPlay");
    Game::Fsm().Signal("get_coin");
    // A coin waits in pending_coins until the level is won, while total_coins already shows bank
    // and waiting coins together: 5 + 1 = 6.
    EXPECT_EQ(Value<int>("pending_coins"), 1);
    EXPECT_EQ(Value<std::string>("total_coins"), "6");
    Game::Fsm().Signal("get_coin");
    EXPECT_EQ(Value<std::string>("total_coins"), "7");
    Game::Fsm().Signal("win");
    EXPECT_EQ(State(), "States.SResult");
    // The win moves both waiting coins into the bank, 5 + 2 = 7, counts the level up from 0 to 1
    // and clears the waiting count.
    EXPECT_EQ(Game::Prefs().coins, 7);
    EXPECT_EQ(Game::Prefs().level, 1);
    // The fallback of -1 tells a count set to 0 from a key that is missing.
    EXPECT_EQ(Value<int>("pending_coins", -1), 0);
    EXPECT_EQ(engine.settings.GetString("prefs_data"), R"({"level":1,"coins":7})");
    EXPECT_EQ(engine.application.keepSavesAsked, 1) << "a win is worth keeping: the platform is asked to";
    EXPECT_EQ(Value<std::string>("result_title"), "YOU WIN");
    EXPECT_EQ(Value<std::string>("result_earned"), "+2") << "the level's share of the bank";
    EXPECT_EQ(engine.time.timeScale, 1.0f);

    // after the first win the lobby is passed straight through
    Game::Fsm().Signal("result_ok");
    Frames(1);
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_EQ(Value<std::string>("level_title"), "LEVEL 1");
    Game::Fsm().Signal("get_coin");
    Game::Fsm().Signal("get_coin");
    // 7 coins in the bank and 2 waiting in the new level.
    EXPECT_EQ(Value<std::string>("total_coins"), "9");
}

TEST_F(FlowTest, CountsAtTheIntegerLimitStayThere) {
    // The largest 32-bit int. Adding 1 would be signed overflow, which C++ leaves undefined, so
    // the next level's number, the coin total and both saved counts must stop here.
    UseSave(R"({"prefs_data": "{\"level\": 2147483647, \"coins\": 2147483647}"})");
    BootToLobby();
    EXPECT_EQ(Value<std::string>("level_next"), "2147483647");
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("get_coin");
    EXPECT_EQ(Value<std::string>("total_coins"), "2147483647");
    Game::Fsm().Signal("win");
    EXPECT_EQ(engine.settings.GetString("prefs_data"), R"({"level":2147483647,"coins":2147483647})");
}

TEST_F(FlowTest, PauseAndContinueMakeAFreshPlayState) {
    BootToLobby();
    Game::Fsm().Signal("btn_play");
    // Kept to compare after the pause: msg_ok must lead to another state object, so nothing may
    // count on a play state's members lasting through a pause.
    auto before = Game::Fsm().currentState();
    Game::Fsm().Signal("pause");
    EXPECT_EQ(State(), "States.SMessage");
    EXPECT_EQ(Value<std::string>("message_text"), "PAUSED");
    EXPECT_EQ(Value<std::string>("message_button_text"), "CONTINUE");
    EXPECT_FALSE(Value<bool>("is_playing", true));
    EXPECT_EQ(engine.time.timeScale, 0.0f);
    Game::Fsm().Signal("btn_play");  // not answered by the message screen
    EXPECT_EQ(State(), "States.SMessage");
    Game::Fsm().Signal("msg_ok");
    EXPECT_EQ(State(), "States.SPlay");
    EXPECT_NE(Game::Fsm().currentState(), before);
    EXPECT_TRUE(Value<bool>("is_playing"));
    EXPECT_TRUE(Value<bool>("canvas_gameplay_visible"));
    EXPECT_EQ(engine.time.timeScale, 1.0f);
}

// RETRY and the R key ("restart"), the pause's RESTART and the lost level's reload the level
// straight into play, with or without a win before them; only the program's start and HOME
// show the lobby.
TEST_F(FlowTest, EveryRestartGoesStraightBackIntoPlayAndOnlyHomeShowsTheLobby) {
    struct Case {
        std::vector<const char*> signals;
        const char* settled;  // once the level has loaded
    };
    // The rows run one after another in the same game, and their order matters: the first win
    // comes in the sixth, so restart, a loss and HOME are each tried both before and after it.
    const std::vector<Case> cases = {
        {{"restart"}, "States.SPlay"},        {{"pause", "msg_restart"}, "States.SPlay"},
        {{"lose", "msg_ok"}, "States.SPlay"}, {{"pause", "msg_home"}, "States.SLobby"},
        {{"restart"}, "States.SPlay"},        {{"win", "result_ok"}, "States.SPlay"},
        {{"lose", "msg_ok"}, "States.SPlay"}, {{"pause", "msg_home"}, "States.SLobby"},
    };
    BootToLobby();
    EXPECT_EQ(State(), "States.SLobby");
    Game::Fsm().Signal("btn_play");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_EQ(State(), "States.SPlay");
        for (const char* signal : cases[i].signals) Game::Fsm().Signal(signal);
        // The last signal only begins the load; the level is up after the next frame.
        EXPECT_EQ(State(), "States.SLoad");
        EXPECT_TRUE(Value<bool>("loader_visible"));
        Frames(1);
        EXPECT_EQ(State(), cases[i].settled);
        // HOME ends in the lobby, while the next row expects to begin in play.
        if (State() == "States.SLobby") Game::Fsm().Signal("btn_play");
    }
}

// The pause message's own signals, and the same signals on the message of a lost level.
TEST_F(FlowTest, ThePauseClosesOnPauseAndRestartsOrGoesHomeTheLostMessageDoesNot) {
    struct Case {
        const char* opening;  // what put up the message
        const char* signal;
        const char* state;  // where the signal leads, right away and once loaded
        const char* settled;
    };
    // Closing the pause returns to play with no load, while its restart and HOME pass through
    // States.SLoad. On a lost level's message the same three signals change nothing.
    const std::vector<Case> cases = {
        {"pause", "pause", "States.SPlay", "States.SPlay"},
        {"pause", "msg_restart", "States.SLoad", "States.SPlay"},
        {"pause", "msg_home", "States.SLoad", "States.SLobby"},
        {"lose", "pause", "States.SMessage", "States.SMessage"},
        {"lose", "msg_restart", "States.SMessage", "States.SMessage"},
        {"lose", "msg_home", "States.SMessage", "States.SMessage"},
    };
    BootToLobby();
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("win");  // from now on a load passes the lobby by
    Game::Fsm().Signal("result_ok");
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opening) + " then " + c.signal);
        ASSERT_EQ(State(), "States.SPlay");
        Game::Fsm().Signal(c.opening);
        // Both messages use States.SMessage; message_paused is what tells them apart.
        EXPECT_EQ(Value<bool>("message_paused", false), std::string(c.opening) == "pause");
        Game::Fsm().Signal(c.signal);
        EXPECT_EQ(State(), c.state);
        Frames(1);
        EXPECT_EQ(State(), c.settled);
        if (State() == "States.SMessage") Game::Fsm().Signal("msg_ok");  // the lost level's RESTART
        // This frame finishes the load that msg_ok began, so that the next row starts in play.
        Frames(1);
        if (State() == "States.SLobby") Game::Fsm().Signal("btn_play");
    }
}

TEST_F(FlowTest, SignalsOutsideTheirStatesOnlyLeaveATraceLine) {
    BootToLobby();
    // Drops the lines of the start, as the whole log is compared below.
    lines.clear();
    JoystickSignal s;
    s.state = JoystickState::Move;
    s.value = {0.5f, -1.0f};
    Game::Fsm().Signal(s);
    Game::Fsm().Signal(KestrelTools::Core::ASignal("finish", {}));
    Game::Fsm().Signal("restart");
    // Each signal leaves exactly one line. The joystick's shows its state and its value to one
    // decimal, the ASignal's shows the type and not "finish", and a signal sent by name is traced
    // without mention of a handler.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "warning: Trace:    State States.SLobby has no handler for Joystick Move (0.5, -1.0)",
                  "warning: Trace:    State States.SLobby has no handler for KestrelTools.Core.ASignal",
                  "warning: Trace:    Signal restart",
              }));
    EXPECT_EQ(State(), "States.SLobby");
}

TEST_F(FlowTest, JoystickSignalsInPlayAreRepublished) {
    BootToLobby();
    Game::Fsm().Signal("btn_play");
    struct Sink {
        std::vector<JoystickSignal> got;
        void On(const JoystickSignal& s) { got.push_back(s); }
    } sink;
    // The sink listens for the event and not to the state machine, so it hears the signal only if
    // play passes it on.
    Game::Event().Bind("joystick_updated", KestrelTools::Core::BasicHandler<JoystickSignal>::Of<&Sink::On>(&sink));
    JoystickSignal s;
    Game::Fsm().Signal(s);
    ASSERT_EQ(sink.got.size(), 1u);
    // A JoystickSignal left as constructed is a Press at (0, 0).
    EXPECT_TRUE(LoggedContaining("Trace:    Signal Joystick Press (0.0, 0.0)"));
}

TEST_F(FlowTest, ACorruptedSaveIsKeptAsideAndPlayStartsFresh) {
    // Broken JSON, a wrong type, a fraction, numbers too large for a double or an int, and
    // negative counts. One bad field rejects the whole record: level 2 beside coins 1.5 still
    // gives level 0.
    for (const char* bad :
         {R"(not json)", R"({"level": "three"})", R"({"level": 2, "coins": 1.5})", R"({"level":1e400,"coins":0})",
          R"({"level": 18446744073709551615})", R"({"level": -5, "coins": 3})", R"({"level": 4, "coins": -3})"}) {
        nlohmann::json save = {{"prefs_data", bad}};
        // Starts from a new save file for each text, so the copy put aside is numbered 1 every
        // time.
        UseSave(save.dump());
        lines.clear();
        PrefsManager prefs(engine);
        EXPECT_EQ(prefs.level, 0) << bad;
        EXPECT_EQ(prefs.coins, 0) << bad;
        int errors = 0;
        // Adds 1 for each line that begins with "error: ".
        for (auto& l : lines) errors += l.rfind("error: ", 0) == 0;
        EXPECT_EQ(errors, 1) << bad;
        EXPECT_EQ(engine.settings.GetString("prefs_data.unreadable-1"), bad);
        prefs.level = 3;
        prefs.Save();
        EXPECT_EQ(engine.settings.GetString("prefs_data.unreadable-1"), bad) << "a save never overwrites it";
        // A second reader finds level 3, so the saved progress is readable again beside the copy.
        EXPECT_EQ(PrefsManager(engine).level, 3);
    }
}

TEST_F(FlowTest, ATuningValueOutOfRangeRefusesTheAssetNamingTheField) {
    struct Case {
        const char* asset;
        const char* error;  // "" when the asset is taken
    };
    // The first row sits on the allowed limits: both durations may be 0 and the chance may be
    // exactly 1, but SwipeLength has to be above 0.
    const Case cases[] = {
        {R"({"StepDuration": 0, "botTimeout": 0, "suicideChance": 1, "SwipeLength": 0.01})", ""},
        {R"({"suicideChance": 0})", ""},
        {R"({"SwipeLength": 0})", "SwipeLength: expected more than 0, found 0"},
        {R"({"SwipeLength": -0.3})", "SwipeLength: expected more than 0, found -0.3"},
        {R"({"StepDuration": -1})", "StepDuration: expected 0 or more seconds, found -1"},
        {R"({"botTimeout": -2})", "botTimeout: expected 0 or more seconds, found -2"},
        {R"({"suicideChance": 1.5})", "suicideChance: expected 0 to 1, found 1.5"},
        {R"({"suicideChance": -0.1})", "suicideChance: expected 0 to 1, found -0.1"},
    };
    for (const Case& c : cases) {
        WriteContent("GameSettings.json", c.asset);
        lines.clear();
        const bool taken = engine.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings").has_value();
        EXPECT_EQ(taken, *c.error == '\0') << c.asset;
        if (taken) continue;
        // A refused asset gives no record and a single line, which names the file, the field and
        // the value found.
        ASSERT_EQ(lines.size(), 1u) << c.asset;
        EXPECT_EQ(lines[0], "error: " + engine.resources.DisplayPath("GameSettings", ".json") + ": " + c.error);
    }
}

TEST_F(FlowTest, MissingTuningAndLevelsAreReportedAndTheGameGoesOn) {
    std::filesystem::remove(dir() / "content" / "GameSettings.json");
    std::filesystem::remove_all(dir() / "content" / "levels");
    BootToLobby();
    EXPECT_TRUE(LoggedContaining("error: The tuning asset \"GameSettings\" is missing"));
    EXPECT_TRUE(LoggedContaining("error: No level assets in the folder \"levels\""));
    // 1.0 is the value a new asset has; the fixture's file said 0.1.
    EXPECT_FLOAT_EQ(Game::Settings().StepDuration, 1.0f);
    EXPECT_EQ(State(), "States.SLobby");
}

}  // namespace
