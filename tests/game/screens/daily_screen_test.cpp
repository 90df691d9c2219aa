// The daily screen on the shipped screens: the month's calendar, its board played and
// shared, and the screen as it is found again after a try.
#include <nlohmann/json.hpp>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/level/level_link.h"
#include "game/screens/daily_calendar.h"
#include "tests/support/shipped_game.h"

namespace {

// Fixes the date, then drives the shipped game through its signals, events and shared data, and
// reads results back from the scene. Boot must come first, since the other helpers look objects up
// in the running game.
class DailyScreenTest : public testing_support::ShippedGameTest {
protected:
    // The shipped game on 2024-03-15 with `days` played and coins in the bank, booted into the lobby.
    void Boot(const nlohmann::json& days) {
        // Set before the boot so that the game already starts on this day. The list of days is
        // dumped to text inside the outer object, because each entry of the save is itself a
        // string.
        engine.application.fixedToday = engine::CivilDate{2024, 3, 15};
        // coins enough for any booster: only the daily's own rules keep one away
        ShippedGameTest::Boot(nlohmann::json({{"daily_data", nlohmann::json({{"days", days}}).dump()},
                                              {"prefs_data", R"({"level": 0, "coins": 100})"}})
                                  .dump());
    }
    void Open() {
        Game::Data().Set(Tagalong::Keys::kCanvasDailyVisible, true);
        Frames(30);
    }
    // The calendar's cell of a day of March 2024, which starts on a Friday.
    engine::SceneObject& Cell(int day) {
        // Cells are numbered from 1 with Monday first, so a Friday start leaves four blank ones:
        // the 1st is Day5, the 15th Day19 and the 31st Day35.
        engine::SceneObject* o = engine.FindObject("Day" + std::to_string(4 + day));
        EXPECT_NE(o, nullptr) << day;
        return *o;
    }
    glm::vec4 Colour(int day) { return Cell(day).GetComponent<engine::Image>()->color; }
    std::string Number(int day) {
        return Cell(day).transform().Find("Number")->object().GetComponent<engine::Text>()->text.value_or("");
    }
    bool StarsShown(int day) { return Cell(day).transform().Find("Stars")->object().activeSelf(); }
    // Looked up on each call rather than kept, because going home from a level brings up the
    // screen with a new scene.
    const Tagalong::DailyCalendar& Calendar() { return *engine.FindFirstObjectOfType<Tagalong::DailyCalendar>(); }
    void PlayAndMove() {
        // An ASSERT in a helper leaves only the helper, so the calling test carries on even if the
        // daily board did not load.
        Game::Fsm().Signal("btn_play");  // Return on the daily screen plays its board
        Frames(30);
        ASSERT_EQ(Game::Data().Get<std::string>("level_title", ""), "DAILY");
        // The event is raised directly, so the try does not depend on which way this day's board
        // lets the runner go.
        Game::Event().Invoke(Tagalong::Events::kMoveBlocked, glm::ivec2(1, 0));
    }
};

TEST_F(DailyScreenTest, TheCalendarShowsTheMonthWithWhatEachDayHolds) {
    // The February record has no cell in March but still counts as the first daily played, which
    // is why the 1st of March is expected as missed. It comes last in the list, so the earliest
    // date decides, not the order.
    Boot(nlohmann::json::parse(R"([{"date": "2024-03-08", "stars": 2, "moves": 6},
                                   {"date": "2024-03-10", "stars": 0, "moves": 9},
                                   {"date": "2024-02-29", "stars": 3, "moves": 3}])"));
    Open();
    EXPECT_EQ(Game::Data().Get<std::string>("daily_month", ""), "MARCH 2024");
    EXPECT_FALSE(engine.FindObject("Day4")->activeSelf()) << "before the 1st";
    EXPECT_FALSE(engine.FindObject("Day36")->activeSelf()) << "after the 31st";
    const Tagalong::DailyCalendar& c = Calendar();
    struct Case {
        int day;
        glm::vec4 colour;
        bool stars;
    };
    // One day for each look: missed, won with stars, played for none, today, and still to come.
    // The 10th has a record with 0 stars, so it takes the played colour and hides its star row.
    for (const Case& d : {Case{1, c.missedColor, false}, Case{8, c.wonColor, true}, Case{10, c.playedColor, false},
                          Case{15, c.todayColor, false}, Case{31, c.dayColor, false}}) {
        EXPECT_EQ(Number(d.day), std::to_string(d.day));
        EXPECT_EQ(Colour(d.day), d.colour) << d.day;
        EXPECT_EQ(StarsShown(d.day), d.stars) << d.day;
    }
    auto star = [&](int n) {
        return Cell(8)
            .transform()
            .Find(("Stars/Star" + std::to_string(n)).c_str())
            ->object()
            .GetComponent<engine::Image>()
            ->color;
    };
    EXPECT_EQ(star(2), c.starColor);
    EXPECT_EQ(star(3), c.noStarColor) << "two stars of three";
}

TEST_F(DailyScreenTest, OnlyTheDaysSinceTheFirstOnePlayedAreMissed) {
    // With the 12th as the only record, the 11th lies before the first daily and stays plain,
    // while the 14th falls between it and today, the 15th, and is missed.
    Boot(nlohmann::json::parse(R"([{"date": "2024-03-12", "stars": 1, "moves": 9}])"));
    Open();
    const Tagalong::DailyCalendar& c = Calendar();
    EXPECT_EQ(Colour(11), c.dayColor) << "before the first daily: none of the player's";
    EXPECT_EQ(Colour(14), c.missedColor);
}

TEST_F(DailyScreenTest, TheScoredTryIsPlayedUnaidedAndPracticeHasTheBoosters) {
    Boot(nlohmann::json::array());
    Open();
    // a swipe each way, so that one at least moves the runner and can be taken back
    auto swipeAndLook = [&] {
        using KestrelTools::Controls::JoystickSignal;
        using KestrelTools::Controls::JoystickState;
        for (const glm::vec2 dir : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
            // Each swipe starts with a fresh press at the centre, and the 90 frames after it give
            // the runner time to finish its move before the next one.
            Game::Fsm().Signal(JoystickSignal{{}, JoystickState::Press});
            Game::Fsm().Signal(JoystickSignal{dir, JoystickState::Move});
            Frames(90);
        }
        // Undo comes first and hint second, each as 0 or 1, so "10" would mean that only undo is
        // offered. One string checks both and shows in a failure which one was wrong.
        return std::to_string(Game::Data().Get<bool>("btn_play_undo_active", false)) +
            std::to_string(Game::Data().Get<bool>("btn_play_hint_active", false));
    };
    Game::Fsm().Signal("btn_play");
    Frames(30);
    ASSERT_EQ(Game::Data().Get<std::string>("level_title", ""), "DAILY");
    EXPECT_EQ(swipeAndLook(), "00") << "no undo, no hint in the day's scored try";
    EXPECT_EQ(Game::Data().Get<std::string>("undo_cost", "") + Game::Data().Get<std::string>("hint_cost", ""), "OFFOFF")
        << "and their buttons say so";
    // Restarting the scored try leads to the practice board, so the same swipes can be checked
    // again with the same coins.
    Game::Fsm().Signal("restart");
    Frames(30);
    ASSERT_EQ(Game::Data().Get<std::string>("level_title", ""), "PRACTICE");
    EXPECT_EQ(swipeAndLook(), "11") << "practice may be helped";
    EXPECT_NE(Game::Data().Get<std::string>("hint_cost", ""), "OFF");
}

TEST_F(DailyScreenTest, AfterATryTheScreenIsBackWithTheDayPlayedAndItsResultShares) {
    Boot(nlohmann::json::array());
    Open();
    EXPECT_EQ(engine.FindObject("DailyShareButton")->activeSelf(), false) << "nothing to share before a try";
    EXPECT_EQ(Colour(14), Calendar().dayColor) << "a new player has missed no day";
    PlayAndMove();
    Game::Fsm().Signal("pause");
    Game::Fsm().Signal("msg_home");
    Frames(30);
    // Open is not called again here: the check also proves that the daily screen comes back by
    // itself.
    EXPECT_EQ(Colour(15), Calendar().playedColor) << "the screen opens with the scene, and draws the day at once";
    EXPECT_TRUE(engine.FindObject("DailyShareButton")->activeSelf());

    // No share hook is set yet, so this first call takes the path of a host that cannot share.
    Game::Event().Invoke(Tagalong::Events::kDailyShare, KestrelTools::Core::Text(""));
    EXPECT_EQ(alerts, std::vector<std::string>{"CANNOT SHARE HERE"}) << "a host with no way to pass it on says so";
    std::string text, fragment;
    // The hook keeps what it is given in this test's locals, so it may run only while the test
    // body does. The word it returns comes back to the player as the alert.
    engine.application.shareTextHook = [&](const std::string& t, const std::string& f) {
        text = t;
        fragment = f;
        return std::string("copied");
    };
    Game::Event().Invoke(Tagalong::Events::kDailyShare, KestrelTools::Core::Text(""));
    EXPECT_EQ(alerts.back(), "COPIED");
    // Three hollow stars stand for a try that won none, and the streak is already 1 because a day
    // counts once played, won or not.
    EXPECT_EQ(text, "Tagalong daily 2024-03-15: \u2606\u2606\u2606 the bots got away \u00b7 streak 1");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the fragment begins with the prefix, which is then cut off before decoding.
    ASSERT_EQ(fragment.rfind(Tagalong::kLevelLinkPrefix, 0), 0u) << fragment;
    std::string why;
    const auto board = Tagalong::LevelFromLink(fragment.substr(Tagalong::kLevelLinkPrefix.size()), "SHARED",
                                               Game::Settings().suicideChance, why);
    ASSERT_TRUE(board) << why;
    EXPECT_NE(board->seed, 0) << "the bots' draws go with the board";
}

}  // namespace
