// The daily record's rules: which attempt scores, the streak across days, skipped days and
// clocks that change, and two windows playing on one save.
#include "game/flow/daily_data.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::CivilDate;

// Day `n` of a month long enough: 2024-03-01 is day 1.
CivilDate March(int n) { return engine::DateOfDay(engine::DayNumber({2024, 3, 1}) + n - 1); }
// The same day as the text an entry's date holds, so MarchText(10) is "2024-03-10"; zero and
// negative numbers run back into February.
std::string MarchText(int n) { return engine::DateText(March(n)); }

class DailyDataTest : public testing_support::EngineTest {
protected:
    // Records the days in the order given, which need not be date order, each with 2 stars in 5
    // moves so that a later change to an entry shows.
    DailyData Played(std::initializer_list<int> march) {
        DailyData d(engine);
        for (int n : march) d.Record({MarchText(n), 2, 5});
        return d;
    }
};

TEST_F(DailyDataTest, TheFirstAttemptOfADayScoresAndTheStreakCountsDaysInARow) {
    struct Case {
        const char* what;
        std::initializer_list<int> played;
        int today;
        bool scores;
        int streak;
    };
    // With the 10th to the 12th played, the run of 3 stands on the 13th because the 12th is
    // yesterday, and is 0 on the 14th because the 13th is missing. Set back to the 5th, 7 days
    // behind the newest entry, the clock still finds the day played; on the 2nd, 10 days behind,
    // the day scores again. The limit lies somewhere between these two cases.
    for (const Case& c : {
             Case{"nothing played yet", {}, 10, true, 0},
             Case{"played today", {10, 11, 12}, 12, false, 3},
             Case{"today still to play keeps yesterday's streak", {10, 11, 12}, 13, true, 3},
             Case{"a day skipped ends it", {10, 11, 12}, 14, true, 0},
             Case{"after a gap it starts again", {10, 11, 13}, 13, false, 1},
             Case{"across a month's end", {-1, 0, 1}, 1, false, 3},  // 28 and 29 February, 1 March
             Case{"a clock set back a day shows that day played", {10, 11, 12}, 11, false, 3},
             Case{"even a day never played, behind the newest", {10, 12}, 11, false, 1},
             Case{"a week back is still the clock's slip", {10, 11, 12}, 5, false, 3},
             Case{"further back the newer days were the clock's mistake", {10, 11, 12}, 2, true, 0},
             Case{"a day far ahead counts for nothing today", {10, 200}, 11, true, 1},
         }) {
        const DailyData d = Played(c.played);
        EXPECT_EQ(d.Scores(March(c.today)), c.scores) << c.what;
        EXPECT_EQ(d.StreakOn(March(c.today)), c.streak) << c.what;
    }
}

TEST_F(DailyDataTest, EntriesStayInDateOrderOneADateWithTheStreakOfTheNewest) {
    // Recorded out of order on purpose: the checks by index below hold only if Record puts each
    // entry in its place by date.
    DailyData d = Played({12, 10, 11});
    d.Record({MarchText(11), 3, 4});  // the scored attempt ends: its entry is replaced
    ASSERT_EQ(d.days.size(), 3u);
    EXPECT_EQ(d.days[0].date, "2024-03-10");
    EXPECT_EQ(d.days[1], (DailyData::Day{"2024-03-11", 3, 4}));
    EXPECT_EQ(d.days[2].date, "2024-03-12");
    EXPECT_EQ(d.streak, 3);
    // The 13th has no entry, so the run that ends at the 14th is one day long.
    d.Record({MarchText(14), 0, 0});
    EXPECT_EQ(d.streak, 1) << "the newest entry's run";
    EXPECT_EQ(d.Find(March(13)), nullptr);
    // A day with no stars is still an entry, unlike the 13th, for which Find gives null.
    EXPECT_EQ(d.Find(March(14))->stars, 0);
}

TEST_F(DailyDataTest, TwoWindowsKeepEveryDayEachAsTheWindowThatChangedItHasIt) {
    const DailyData base = Played({10, 11});
    DailyData stored = base;  // the other window played the 12th and won it
    stored.Record({MarchText(12), 3, 4});
    DailyData mine = base;  // this one finished the 11th again (a practice never writes) and began the 13th
    mine.Record({MarchText(11), 1, 9});
    mine.Record({MarchText(13), 0, 0});
    // Neither side holds the merged streak: stored ends in a run of 3, mine in a run of 1 since it
    // lacks the 12th. Only the joined days, 10 to 13, make 4.
    const DailyData merged = DailyData::Merge(stored, base, mine);
    ASSERT_EQ(merged.days.size(), 4u);
    EXPECT_EQ(merged.days[1], (DailyData::Day{"2024-03-11", 1, 9})) << "changed here only";
    EXPECT_EQ(merged.days[2], (DailyData::Day{"2024-03-12", 3, 4})) << "changed there only";
    EXPECT_EQ(merged.streak, 4);

    DailyData both = base;  // both windows scored the 12th: the one stored first stays
    both.Record({MarchText(12), 1, 8});
    EXPECT_EQ(*DailyData::Merge(stored, base, both).Find(March(12)), (DailyData::Day{"2024-03-12", 3, 4}));
}

TEST_F(DailyDataTest, AnEntryThatIsNoDayIsRefusedWithItsPlace) {
    // Each text breaks one rule: a date not in the calendar, a fourth star, negative moves, a
    // negative streak.
    for (const char* bad :
         {R"({"days": [{"date": "2024-02-30", "stars": 1, "moves": 3}]})",
          R"({"days": [{"date": "2024-03-01", "stars": 4, "moves": 3}]})",
          R"({"days": [{"date": "2024-03-01", "stars": 1, "moves": -3}]})", R"({"days": [], "streak": -1})"}) {
        DailyData d(engine);
        EXPECT_THROW(engine::FromJsonText(bad, d), engine::RecordError) << bad;
    }
    try {
        DailyData d(engine);
        // Places count from zero, so the error must name the second entry; the first, with a date
        // alone, is not the one refused.
        engine::FromJsonText(R"({"days": [{"date": "2024-03-01"}, {"date": "tuesday"}]})", d);
        FAIL();
    } catch (const engine::RecordError& e) {
        EXPECT_NE(std::string(e.what()).find("days[1].date"), std::string::npos) << e.what();
    }
}

}  // namespace
