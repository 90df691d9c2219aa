#pragma once
// The editor's status line, from the level checker: its errors at once, then its
// autoplays and random swipes a few at a time, so that no change holds up a frame, even on
// a phone; at the end, in a designer's words, how a careful player and a random swiper
// fare, and a suggested move budget and star marks.
#include <optional>
#include <string>

#include "game/flow/level_data.h"
#include "game/level/autoplayer.h"
#include "game/level/level_check.h"

namespace Tagalong {

class LevelStatus {
public:
    // The checker's tries, its seeds 1 to 100, so the editor and --check-levels agree.
    static constexpr int kTries = 100;

    // Starts over on `level`: the checks now, the autoplays in later steps.
    void Check(const LevelData& level, float suicideChance);
    // Plays on until about `swipes` swipes have been played or every try is made.
    void Step(int swipes);

    bool checked() const { return report_.has_value(); }
    bool done() const { return checked() && !player_; }
    bool HasErrors() const { return report_ && !report_->errors.empty(); }
    const LevelReport& report() const { return *report_; }
    // Once every try is made, when the autoplayer wins often enough to suggest one.
    const std::optional<Suggestion>& suggestion() const { return report_->suggestion; }

    // Characters the status line shows whole on a phone, and the line under it.
    static constexpr size_t kLineChars = 50;
    static constexpr size_t kNoteChars = 58;

    // Two rows, each a text of its own: "a careful player wins in about 6 swipes" (or its
    // share within the budget, "wins 64%, in about 9 swipes"), then "random swiping wins 3%";
    // or what is wrong, at most kLineChars characters a row, broken between words.
    std::string Line() const;
    std::string LineRest() const;
    // The first warning, broken between words into lines of kNoteChars at most, or empty;
    // first of all that a level with no budget makes every win three stars.
    std::string Warning() const;
    // The budget and star marks to offer for `level`: "tap for 6 moves, stars at 4 and 5",
    // or that it has them; empty until the tries are done, or when a careful player wins too
    // seldom to suggest any.
    std::string Offer(const LevelData& level) const;

private:
    std::string ErrorText() const;

    LevelData level_;
    std::optional<LevelReport> report_;
    std::optional<Autoplayer> player_;  // while tries are left
    AutoplayStats stats_, random_;
    int nextSeed_ = 1;
};

}  // namespace Tagalong
