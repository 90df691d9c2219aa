#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/civil_date.h"
#include "toolkit/core/base_prefs.h"

// The daily boards played, in the stored-settings entry "daily_data": one entry a date,
// the day's scored attempt (its first), and the streak of consecutive days played.
// Everything is keyed by the date the player's clock showed, so a clock that changes
// can neither lose nor corrupt it: a day is played once, and a streak counts only days
// up to today.
class DailyData : public KestrelTools::Core::BasePrefs<DailyData> {
public:
    static constexpr const char* kKey = "daily_data";
    static constexpr const char* kStartsOver = "the daily streak starts over";  // the progress is its own entry
    // A clock set back by up to this many days (a flight west, a slip of the hand) leaves the
    // days it goes back to played: the newer day's attempt was the one scored. Further back,
    // the newer entries are taken as the clock's mistake then, and today scores again.
    static constexpr int kClockSlackDays = 7;

    struct Day {
        std::string date;  // "YYYY-MM-DD"
        int stars = 0;     // 0 to 3; 0: not won (lost, or left before the end)
        int moves = 0;     // the moves the scored attempt used; 0 while it is under way

        template <class S, class V>
        static void Fields(S& s, V&& field) {
            field("date", s.date);
            field("stars", s.stars);
            field("moves", s.moves);
        }
        friend bool operator==(const Day&, const Day&) = default;
    };
    std::vector<Day> days;  // by date, oldest first
    int streak = 0;         // consecutive days played up to the newest entry

    explicit DailyData(engine::Engine& engine) : BasePrefs(engine) { Load(); }

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("days", s.days);
        field("streak", s.streak);
    }
    // Dates that exist, written in full, once each; stars 0 to 3; no negative count.
    static void Check(const DailyData& d);

    // The entry of `date`, or null.
    const Day* Find(const engine::CivilDate& date) const;
    // Whether an attempt at the board of `today` is the day's scored one: the day has no
    // entry, nor has a day after it within kClockSlackDays.
    bool Scores(const engine::CivilDate& today) const;
    // The days played in a row up to `today`, or up to yesterday while today is still to
    // play; 0 once a day is missed. After a clock set back, the streak it had.
    int StreakOn(const engine::CivilDate& today) const;
    // Keeps `day` as its date's entry (in its place by date) and counts the streak again.
    void Record(const Day& day);
    // Another window may have played meanwhile: every date of both, each as the window that
    // changed it last has it (the one that played first, when both did).
    static DailyData Merge(const DailyData& stored, const DailyData& base, const DailyData& mine);

private:
    // Days played in a row up to and including `last` (0 when it was not played).
    int RunEndingAt(std::int64_t last) const;
    void CountStreak();
};
