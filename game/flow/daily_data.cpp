/*
 * Keeps the list of played days and answers from it whether today still scores and how long the
 * streak is. Dates are stored as text but compared as day numbers, so Scores and the streak
 * methods first turn the list into a sorted set. A day enters through Record, which Merge uses
 * too, so the order and the stored streak follow each change.
 */
#include "game/flow/daily_data.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

using engine::CivilDate;

// A hand-edited save may hold anything: a date that does not parse counts for no day.
std::optional<std::int64_t> DayOf(const std::string& text) {
    const std::optional<CivilDate> date = engine::ParseDate(text);
    return date ? std::optional<std::int64_t>(engine::DayNumber(*date)) : std::nullopt;
}

// Being a set, it is sorted and holds a date once, whatever order or repeats the list has; the
// searches below rely on that.
std::set<std::int64_t> PlayedDays(const std::vector<DailyData::Day>& days) {
    std::set<std::int64_t> played;
    for (const DailyData::Day& d : days)
        if (auto day = DayOf(d.date)) played.insert(*day);
    return played;
}

}  // namespace

void DailyData::Check(const DailyData& d) {
    for (size_t i = 0; i < d.days.size(); ++i) {
        const Day& day = d.days[i];
        const std::string where = "days[" + std::to_string(i) + "]";
        if (!engine::ParseDate(day.date))
            throw engine::RecordError(where + ".date", "expected a date as YYYY-MM-DD, found \"" + day.date + "\"");
        if (day.stars < 0 || day.stars > 3)
            throw engine::RecordError(where + ".stars", "is 0 to 3, found " + std::to_string(day.stars));
        if (day.moves < 0)
            throw engine::RecordError(where + ".moves", "is negative, found " + std::to_string(day.moves));
    }
    if (d.streak < 0) throw engine::RecordError("streak", "is negative, found " + std::to_string(d.streak));
}

const DailyData::Day* DailyData::Find(const CivilDate& date) const {
    const std::string text = engine::DateText(date);
    auto it = std::find_if(days.begin(), days.end(), [&](const Day& d) { return d.date == text; });
    // Points into days, so a Record that inserts can leave it dangling.
    return it == days.end() ? nullptr : &*it;
}

bool DailyData::Scores(const CivilDate& today) const {
    const std::int64_t t = engine::DayNumber(today);
    const std::set<std::int64_t> played = PlayedDays(days);
    auto at = played.lower_bound(t);
    // With today 100, a played 100 or 107 stops today from scoring, while 108 lies past the slack
    // and does not.
    return at == played.end() || *at > t + kClockSlackDays;
}

int DailyData::StreakOn(const CivilDate& today) const {
    const std::int64_t t = engine::DayNumber(today);
    const std::set<std::int64_t> played = PlayedDays(days);
    // the newest day that the clock may have been right about
    auto past = played.upper_bound(t + kClockSlackDays);
    if (past == played.begin()) return 0;
    const std::int64_t newest = *std::prev(past);
    // With today 100, a newest day of 99 still carries its run and 98 gives 0; 103, left by a
    // clock set back, gives the run up to 103.
    return newest < t - 1 ? 0 : RunEndingAt(newest);
}

void DailyData::Record(const Day& day) {
    auto same = std::find_if(days.begin(), days.end(), [&](const Day& d) { return d.date == day.date; });
    if (same != days.end()) {
        *same = day;
    } else {
        const std::optional<std::int64_t> at = DayOf(day.date);
        // A date that does not parse never counts as later, on either side, so a day whose own
        // date is unreadable goes to the end.
        auto later = std::find_if(days.begin(), days.end(), [&](const Day& d) {
            const std::optional<std::int64_t> other = DayOf(d.date);
            return at && other && *other > *at;
        });
        days.insert(later, day);
    }
    CountStreak();
}

DailyData DailyData::Merge(const DailyData& stored, const DailyData& base, const DailyData& mine) {
    DailyData merged = stored;
    for (const Day& m : mine.days) {
        const Day* b = nullptr;
        for (const Day& d : base.days)
            if (d.date == m.date) b = &d;
        const Day* s = nullptr;
        for (const Day& d : stored.days)
            if (d.date == m.date) s = &d;
        const bool mineChanged = !b || !(*b == m);
        const bool storedChanged = s && (!b || !(*b == *s));
        // A day both sides changed keeps the stored result. If base and stored hold 0 stars and
        // mine holds 2, mine is recorded; had stored become 1 meanwhile, the 1 would stay.
        if (!s || (mineChanged && !storedChanged)) merged.Record(m);
    }
    merged.CountStreak();
    return merged;
}

int DailyData::RunEndingAt(std::int64_t last) const {
    const std::set<std::int64_t> played = PlayedDays(days);
    int run = 0;
    while (played.count(last - run)) ++run;
    return run;
}

void DailyData::CountStreak() {
    const std::set<std::int64_t> played = PlayedDays(days);
    // Counts back from the newest entry without asking the clock, unlike StreakOn, which gives 0
    // after a missed day.
    streak = played.empty() ? 0 : RunEndingAt(*played.rbegin());
}
