// Two windows of the game on one save: each writes what it changed into what the other
// stored, so a win in one and a spend in the other both hold, and progress never goes back.
#include <nlohmann/json.hpp>

#include "tests/game/flow/flow_fixture.h"

namespace {

using testing_support::FlowTest;

class TwoWindows : public FlowTest {
protected:
    // The other window: an engine of its own on the same file (made after this one, it is
    // the current engine, so only what is handed an engine may meet the two).
    void OpenOther(engine::Engine& other) {
        other.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()),
                            &other.console);
    }
    // The entry as this window reads it from the file now.
    nlohmann::json Stored(const std::string& key) {
        engine.settings.Refresh();
        return nlohmann::json::parse(engine.settings.GetString(key));
    }
};

TEST_F(TwoWindows, CoinsMergeAsEachWindowsChangeAndTheLevelAsTheFurther) {
    UseSave(R"({"prefs_data": "{\"level\": 3, \"coins\": 10}"})");
    engine::Engine other;
    OpenOther(other);
    PrefsManager here(engine), there(other);
    here.level = 4;  // a win, and two coins banked
    here.coins = 12;
    ASSERT_TRUE(here.Save());
    there.coins = 5;  // a spend of five, from what that window read
    ASSERT_TRUE(there.Save());
    EXPECT_EQ(there.level, 4) << "the other's progress, taken up at the write";
    EXPECT_EQ(there.coins, 7);
    engine.settings.Refresh();
    here.TakeUp();
    EXPECT_EQ(here.coins, 7);
    there.level = 3;  // a window that lags behind never takes the progress back
    ASSERT_TRUE(there.Save());
    EXPECT_EQ(Stored("prefs_data"), nlohmann::json::parse(R"({"level": 4, "coins": 7})"));
    there.coins = 0;  // a spend beyond what is stored leaves none, never fewer
    here.coins = 0;
    ASSERT_TRUE(here.Save());
    ASSERT_TRUE(there.Save());
    EXPECT_EQ(there.coins, 0);
}

// A purchase is one change of the progress and the item: when what is stored by then
// cannot pay (the other window spent it), none of it is stored.
TEST_F(TwoWindows, APurchaseThatWhatIsStoredCannotPayIsCalledOffWhole) {
    UseSave(R"({"prefs_data": "{\"level\": 3, \"coins\": 10}"})");
    engine::Engine other;
    OpenOther(other);
    PrefsManager here(engine), there(other);
    there.coins = 2;  // a spend of eight
    ASSERT_TRUE(there.Save());
    const auto buy = [&](int price) {
        here.coins -= price;
        engine::SettingsChange purchase;
        purchase.Merge(
            PrefsManager::kKey,
            here.SaveStep([](const PrefsManager& stored, const PrefsManager& base, const PrefsManager& mine) {
                return static_cast<long long>(stored.coins) + mine.coins - base.coins >= 0;
            }));
        purchase.Set("shop_data", "hat");
        return engine.settings.Write(purchase);
    };
    EXPECT_EQ(buy(5), engine::SettingsWrite::CalledOff);
    EXPECT_EQ(Stored("prefs_data"), nlohmann::json::parse(R"({"level": 3, "coins": 2})"));
    EXPECT_FALSE(engine.settings.HasKey("shop_data"));
    here.TakeUp();
    EXPECT_EQ(here.coins, 2) << "the window takes up what is stored";
    EXPECT_EQ(buy(2), engine::SettingsWrite::Written);
    here.TakeUp();
    EXPECT_EQ(here.coins, 0);
    EXPECT_EQ(engine.settings.GetString("shop_data"), "hat");
}

TEST_F(TwoWindows, StarsKeepTheBestOfBoth) {
    engine::Engine other;
    OpenOther(other);
    StarsData here(engine), there(other);
    here.Record("Level1", 2, 5);
    ASSERT_TRUE(here.Save());
    there.Record("Level1", 3, 7);
    there.Record("Level2", 1, 9);
    ASSERT_TRUE(there.Save());
    engine.settings.Refresh();
    here.TakeUp();
    EXPECT_EQ(here.StarsOf("Level1"), 3);
    EXPECT_EQ(here.StarsOf("Level2"), 1);
    EXPECT_EQ(Stored("stars_data"), nlohmann::json::parse(R"({"levels": [{"name": "Level1", "stars": 3, "moves": 5},
        {"name": "Level2", "stars": 1, "moves": 9}]})"));
}

// A text another hand left unreadable when this window writes: kept aside by itself, and
// this window's progress is stored.
TEST_F(TwoWindows, AnUnreadableEntryMetAtAWriteIsKeptAside) {
    UseSave(R"({"prefs_data": "{\"level\": 3, \"coins\": 10}"})");
    engine::Engine other;
    OpenOther(other);
    PrefsManager here(engine);
    ASSERT_TRUE(other.settings.SetString("prefs_data", "{torn"));
    here.level = 4;
    ASSERT_TRUE(here.Save());
    EXPECT_EQ(Stored("prefs_data"), nlohmann::json::parse(R"({"level": 4, "coins": 10})"));
    EXPECT_EQ(engine.settings.GetString("prefs_data.unreadable-1"), "{torn");
    EXPECT_TRUE(LoggedContaining("Saved progress \"prefs_data\" cannot be read (invalid JSON"));
}

// The game takes up what the other window saved at its next level; a level it wins there
// that the other has passed leaves the progress where the other took it.
TEST_F(TwoWindows, TheGameTakesUpTheOthersProgressAtTheNextLevel) {
    BootToLobby();
    // the other window is another process: what it leaves is the file
    std::ofstream(dir() / "save.json") << R"({"prefs_data": "{\"level\":5,\"coins\":3}"})";
    Game::Fsm().Signal("btn_play");
    Game::Fsm().Signal("win");  // level 0, loaded before the other's save
    EXPECT_EQ(Stored("prefs_data"), nlohmann::json::parse(R"({"level": 5, "coins": 3})"));
    Game::Fsm().Signal("result_ok");
    Frames(1);
    EXPECT_EQ(Value<std::string>("level_cur"), "5");
}

}  // namespace
