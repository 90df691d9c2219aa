/*
 * Checks a level at once and spreads its autoplays over many calls. Check must come first: it
 * keeps a copy of the level and makes a player only when there are no errors. Step then plays seed
 * after seed, and after the last one adds the results to the report and drops the player, whose
 * absence marks the work as done. The text methods read that same state.
 */
#include "game/editor/level_status.h"

#include <algorithm>

namespace Tagalong {

namespace {

std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

}  // namespace

void LevelStatus::Check(const LevelData& level, float suicideChance) {
    level_ = level;
    report_ = CheckLevel(level, suicideChance, 0);
    player_.reset();
    stats_ = AutoplayStats{kTries, {}};
    nextSeed_ = 1;
    if (report_->errors.empty()) player_.emplace(level, suicideChance);
}

void LevelStatus::Step(int swipes) {
    if (!player_) return;
    // A try is never split, so a call can run past `swipes` by almost a whole try; a lost one is
    // charged the full kMaxAutoplaySwipes. nextSeed_ carries over to the next call.
    for (int played = 0; played < swipes && nextSeed_ <= kTries; ++nextSeed_) {
        const auto won = player_->Play(static_cast<std::uint64_t>(nextSeed_), kMaxAutoplaySwipes);
        played += won ? *won : kMaxAutoplaySwipes;
        // Inserted in place, so the winning counts stay in ascending order; a lost try leaves no
        // entry.
        if (won) stats_.swipes.insert(std::upper_bound(stats_.swipes.begin(), stats_.swipes.end(), *won), *won);
    }
    if (nextSeed_ <= kTries) return;
    player_.reset();
    AddAutoplay(level_, std::move(stats_), *report_);
}

std::string LevelStatus::ErrorLine() const {
    // Needs at least one error, or the subtraction wraps round; Line and LineRest test HasErrors
    // first.
    const size_t more = report_->errors.size() - 1;
    return "cannot play: " + report_->errors.front().what +
        (more ? " (" + std::to_string(more) + " more)" : std::string());
}

size_t LevelStatus::LineBreak() const {
    const std::string line = ErrorLine();
    if (line.size() <= kLineChars) return line.size();
    // The search starts at index kLineChars itself, as a space there still leaves exactly 50
    // characters before it.
    const size_t space = line.rfind(' ', kLineChars);
    return space == std::string::npos ? kLineChars : space;
}

std::string LevelStatus::LineRest() const {
    if (!HasErrors()) return "";
    const std::string line = ErrorLine();
    const size_t at = LineBreak();
    return at < line.size() ? line.substr(line[at] == ' ' ? at + 1 : at) : "";
}

std::string LevelStatus::Line() const {
    if (!report_) return "";
    if (HasErrors()) return ErrorLine().substr(0, LineBreak());
    // nextSeed_ is the try to come: at 42, 41 are finished.
    if (player_) return "autoplay: " + std::to_string(nextSeed_ - 1) + " of " + std::to_string(kTries) + " tries...";
    const AutoplayStats& stats = *report_->autoplay;
    std::string line = "won by autoplay in " + std::to_string(stats.Won() * 100 / kTries) + "% of " +
        std::to_string(kTries) + " tries";
    if (stats.Won() > 0) line += ", about " + Count(stats.Median(), "swipe");
    return line;
}

std::string LevelStatus::Warning() const {
    if (!report_ || report_->warnings.empty()) return "";
    // the line counts wins past the budget too, which a player loses: a budget seldom won
    // within comes first, in words short enough to be read whole
    const bool budget = std::any_of(report_->warnings.begin(), report_->warnings.end(),
                                    [](const LevelIssue& w) { return w.where == "moves"; });
    // Until the tries are done there are no figures, and the checker's own words are used.
    if (budget && report_->autoplay)
        return "only " + std::to_string(report_->autoplay->WonWithin(level_.moves) * 100 / kTries) +
            "% of the tries win within " + Count(level_.moves, "move");
    std::string text = report_->warnings.front().what;
    // 55 characters and the three dots make 58.
    if (text.size() > kNoteChars) text = text.substr(0, kNoteChars - 3) + "...";
    return text;
}

}  // namespace Tagalong
