#pragma once
// The editor's status line, from the level checker: its errors at once, then its
// autoplays a few at a time, so that no change holds up a frame, even on a phone; at the
// end, a suggested move budget and star marks.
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

    // "won by autoplay in 97% of 100 tries, about 6 swipes", or what is wrong: at most
    // kLineChars characters, a longer error broken between words, its rest in LineRest().
    std::string Line() const;
    std::string LineRest() const;
    // The first warning, shortened, or empty.
    std::string Warning() const;

private:
    std::string ErrorLine() const;
    size_t LineBreak() const;  // where Line() ends in ErrorLine()

    LevelData level_;
    std::optional<LevelReport> report_;
    std::optional<Autoplayer> player_;  // while tries are left
    AutoplayStats stats_;
    int nextSeed_ = 1;
};

}  // namespace Tagalong
