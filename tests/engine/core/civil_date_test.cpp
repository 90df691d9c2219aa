/*
 * Checks the calendar functions against known days and against each other. DayNumber counts days
 * from 1970-01-01 as day 0, with earlier days negative, and DateOfDay is its inverse. ParseDate
 * and DateText do the same for text in the form YYYY-MM-DD.
 */
#include "engine/core/civil_date.h"

#include <gtest/gtest.h>

namespace {

using engine::CivilDate;

TEST(CivilDate, DayNumbersRunBothWaysAcrossLeapDaysCenturiesAndEras) {
    struct Case {
        CivilDate date;
        std::int64_t day;
        int weekday;  // Monday 0
    };
    for (const Case& c : {Case{{1970, 1, 1}, 0, 3}, Case{{1969, 12, 31}, -1, 2}, Case{{2000, 2, 29}, 11016, 1},
                          Case{{2000, 3, 1}, 11017, 2}, Case{{1900, 3, 1}, -25508, 3},  // 1900 had no leap day
                          Case{{2024, 3, 15}, 19797, 4}, Case{{2100, 12, 31}, 47846, 4}, Case{{1, 1, 1}, -719162, 0}}) {
        EXPECT_EQ(engine::DayNumber(c.date), c.day) << engine::DateText(c.date);
        EXPECT_EQ(engine::DateOfDay(c.day), c.date) << c.day;
        EXPECT_EQ(engine::Weekday(c.date), c.weekday) << engine::DateText(c.date);
    }
    // The range begins before year 1, which is day -719162, so the conversion must hold for dates
    // that ParseDate refuses.
    for (std::int64_t day = -800000; day < 3000000; day += 997)
        ASSERT_EQ(engine::DayNumber(engine::DateOfDay(day)), day);
}

TEST(CivilDate, OnlyRealDatesWrittenInFullParse) {
    EXPECT_EQ(engine::ParseDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(engine::DateText({2024, 2, 9}), "2024-02-09");
    EXPECT_EQ(engine::DateText(*engine::ParseDate("0042-12-31")), "0042-12-31");
    // Besides impossible dates such as 29 February 1900, a missing zero, another separator, a sign
    // or a trailing blank is refused.
    for (const char* bad : {"2023-02-29", "1900-02-29", "2024-13-01", "2024-00-10", "2024-04-31", "0000-01-01",
                            "2024-1-01", "2024/01/01", "2024-01-01 ", "+024-01-01", "", "2024-01-0x"})
        EXPECT_FALSE(engine::ParseDate(bad)) << bad;
    EXPECT_EQ(engine::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(engine::DaysInMonth(2100, 2), 28);
}

}  // namespace
