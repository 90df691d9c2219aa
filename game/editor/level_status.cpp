#include "game/editor/level_status.h"

#include <algorithm>

namespace Tagalong {

namespace {

std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// Where `text` is best broken at most `width` characters after `from`: at the last space
// there outside brackets, so a cell "(2, 1)" stays whole; else at any last space, else there.
size_t BreakAt(const std::string& text, size_t from, size_t width) {
    if (text.size() - from <= width) return text.size();
    size_t best = std::string::npos, any = std::string::npos;
    int depth = 0;
    for (size_t i = from; i <= from + width; ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (text[i] == ' ' && i > from) {
            any = i;
            if (depth == 0) best = i;
        }
    }
    return best != std::string::npos ? best : any != std::string::npos ? any : from + width;
}

}  // namespace

void LevelStatus::Check(const LevelData& level, float suicideChance) {
    level_ = level;
    report_ = CheckLevel(level, suicideChance, 0);
    player_.reset();
    stats_ = AutoplayStats{kTries, {}};
    random_ = AutoplayStats{kTries, {}};
    nextSeed_ = 1;
    if (report_->errors.empty()) player_.emplace(level, suicideChance);
}

void LevelStatus::Step(int swipes) {
    if (!player_) return;
    for (int played = 0; played < swipes && nextSeed_ <= kTries; ++nextSeed_) {
        const auto seed = static_cast<std::uint64_t>(nextSeed_);
        const auto won = player_->Play(seed, kMaxAutoplaySwipes);
        played += won ? *won : kMaxAutoplaySwipes;
        if (won) stats_.swipes.insert(std::upper_bound(stats_.swipes.begin(), stats_.swipes.end(), *won), *won);
        // a random swipe weighs about a fifth of a careful one, which imagines replies
        const auto lucky = player_->PlayAtRandom(seed, kMaxAutoplaySwipes);
        played += (lucky ? *lucky : kMaxAutoplaySwipes) / 5;
        if (lucky)
            random_.swipes.insert(std::upper_bound(random_.swipes.begin(), random_.swipes.end(), *lucky), *lucky);
    }
    if (nextSeed_ <= kTries) return;
    player_.reset();
    report_->randomSwipes = std::move(random_);
    AddAutoplay(level_, std::move(stats_), *report_);
}

std::string LevelStatus::ErrorText() const {
    const size_t more = report_->errors.size() - 1;
    return "cannot play: " + report_->errors.front().what +
        (more ? " (" + std::to_string(more) + " more)" : std::string());
}

std::string LevelStatus::Line() const {
    if (!report_) return "";
    if (HasErrors()) {
        const std::string text = ErrorText();
        return text.substr(0, BreakAt(text, 0, kLineChars));
    }
    if (player_) return "a careful player tries it: " + std::to_string(nextSeed_ - 1) + " of " + Count(kTries, "game");
    const AutoplayStats& careful = *report_->autoplay;
    if (careful.Won() == 0) return "a careful player never wins it within " + Count(kMaxAutoplaySwipes, "swipe");
    // within the budget, as a player must; nine in ten is a sure win, as the suggested budget counts one
    const int won = level_.moves > 0 ? careful.WonWithin(level_.moves) : careful.Won();
    return std::string("a careful player wins") +
        (won * 10 < kTries * 9 ? " " + std::to_string(won * 100 / kTries) + "%," : std::string()) + " in about " +
        Count(careful.Median(), "swipe");
}

std::string LevelStatus::LineRest() const {
    if (!report_) return "";
    if (HasErrors()) {
        const std::string text = ErrorText();
        const size_t at = BreakAt(text, 0, kLineChars);
        return at < text.size() ? text.substr(text[at] == ' ' ? at + 1 : at) : "";
    }
    if (player_ || report_->autoplay->Won() == 0) return "";
    const AutoplayStats& random = *report_->randomSwipes;
    const int lucky = level_.moves > 0 ? random.WonWithin(level_.moves) : random.Won();
    return "random swiping wins " + std::to_string(lucky * 100 / kTries) + "%";
}

std::string LevelStatus::Offer(const LevelData& level) const {
    if (!done() || !suggestion()) return "";
    const Suggestion& s = *suggestion();
    const std::string marks =
        Count(s.moves, "move") + ", stars at " + std::to_string(s.stars[0]) + " and " + std::to_string(s.stars[1]);
    if (level.moves == s.moves && level.stars == s.stars) return marks + ", as suggested";
    return "tap for " + marks;
}

std::string LevelStatus::Warning() const {
    if (!report_) return "";
    // what a budget is for: without one, how fast a win comes makes no difference
    if (!HasErrors() && level_.moves <= 0 && done()) return "no budget: every win earns 3 stars";
    if (report_->warnings.empty()) return "";
    // the line counts wins past the budget too, which a player loses: a budget seldom won
    // within comes first, in words short enough to be read whole
    const bool budget = std::any_of(report_->warnings.begin(), report_->warnings.end(),
                                    [](const LevelIssue& w) { return w.where == "moves"; });
    if (budget && report_->autoplay)
        return "only " + std::to_string(report_->autoplay->WonWithin(level_.moves) * 100 / kTries) +
            "% of the tries win within " + Count(level_.moves, "move");
    const std::string text = report_->warnings.front().what;
    std::string wrapped;
    for (size_t at = 0; at < text.size();) {
        const size_t end = BreakAt(text, at, kNoteChars);
        if (!wrapped.empty()) wrapped += '\n';
        wrapped += text.substr(at, end - at);
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return wrapped;
}

}  // namespace Tagalong
