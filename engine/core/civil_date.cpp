/*
 * Converts dates to day counts and back with integer arithmetic alone, so weekdays and spans
 * between dates need no time zone. DayNumber and DateOfDay undo each other for dates that exist;
 * DayNumber does not check its input, while ParseDate accepts only real dates. LocalToday alone
 * reads the clock.
 */
#include "engine/core/civil_date.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whole division rounding down, for the eras before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Years counted from March, so that the leap day ends the year: 400-year eras of 146097 days.
std::int64_t DayNumber(const CivilDate& date) {
    // January and February belong to the year before: 2024-02-29 is the last day of 2023 here.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = date.month > 2 ? date.month - 3 : date.month + 9;
    // The first term is the days before month m, with March as 0: 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Moves day 0 from 0000-03-01 to 1970-01-01, which has era 4 and dayOfEra 135080: 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(std::int64_t day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing. The era's last day, 146096, gives 145999 / 365 =
    // 399; undivided by these corrections it would give 400, a year too many.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DayNumber: day 30 gives 0, March, and day 31 gives 1, April.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    CivilDate d;
    d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

int Weekday(const CivilDate& date) {
    const std::int64_t fromAMonday = DayNumber(date) + 3;  // 1970-01-01 was a Thursday
    // A remainder that stays in 0 to 6 before 1970 too: 1969-12-28 is day -4, so -1 becomes 6,
    // Sunday, where % would leave -1.
    return static_cast<int>(fromAMonday - FloorDiv(fromAMonday, 7) * 7);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            // -1 fails the range check below, so a non-digit needs no test of its own.
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const CivilDate d{number(0, 4), number(5, 2), number(8, 2)};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string DateText(const CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

CivilDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
