#pragma once
// Dates of the calendar as the player's clock shows them, counted in days, with no time of
// day and no time zone: what a daily board is keyed by.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days from 1970-01-01 (day 0); earlier dates count below 0. Proleptic Gregorian.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t day);
// 0 for Monday to 6 for Sunday.
int Weekday(const CivilDate& date);
int DaysInMonth(int year, int month);
// "YYYY-MM-DD", exactly so: four digits of a year from 1 to 9999, a month and a day that exist.
std::optional<CivilDate> ParseDate(std::string_view text);
std::string DateText(const CivilDate& date);
// The local date of the machine's clock now.
CivilDate LocalToday();

}  // namespace engine
