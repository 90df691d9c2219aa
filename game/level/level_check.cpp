/*
 * Judges a level in stages, each one run only if those before it allow. CheckLevel first refuses a
 * grid size outside the limits, then lets the static checks append their findings to one shared
 * LevelReport, then compares the cells that the runner and the bots can reach. A level still free
 * of errors is played once per seed by the autoplayer and once by random swipes, and the sorted
 * swipe counts go to AddAutoplay, which turns them into a suggested budget, star marks and perhaps
 * a warning. Errors stop the later stages, while warnings never do.
 */
#include "game/level/level_check.h"

#include <algorithm>

#include "game/flow/level_data.h"
#include "game/level/autoplayer.h"
#include "game/level/grid_rules.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

std::string SizeText(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }
std::string Indexed(const char* field, size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// The figures' and the coins' cells: inside the grid, on the floor, one of a kind a cell.
void CheckFigures(const LevelData& level, const GridRules& rules, LevelReport& report) {
    auto place = [&](const std::string& where, glm::ivec2 c) {
        if (!rules.Inside(c))
            report.errors.push_back({where, CellText(c) + " is outside the " + SizeText(level.levelSize) + " grid"});
        else if (!rules.IsFree(c))
            report.errors.push_back({where, CellText(c) + " is a wall"});
    };
    // bots, and coins (on the start, a coin is taken before the first swipe): off the runner, one a cell
    auto cells = [&](const char* field, const std::vector<glm::ivec2>& list) {
        // A bad cell can collect several errors here, since the wall or bounds test, the start
        // test and the duplicate test don't exclude one another.
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = Indexed(field, i);
            place(where, list[i]);
            if (list[i] == level.startPos) report.errors.push_back({where, "is the runner's cell, startPos"});
            // Compares with each earlier entry, so the later copy is the one blamed: with the same
            // cell at 0, 1 and 2, entry 1 gets one error and entry 2 gets two.
            for (size_t j = 0; j < i; ++j)
                if (list[j] == list[i])
                    report.errors.push_back({where, CellText(list[i]) + " is also " + Indexed(field, j)});
        }
    };
    place("startPos", level.startPos);
    if (level.bots.empty()) report.errors.push_back({"bots", "no bot: there is nothing to catch"});
    cells("bots", level.bots);
    cells("coins", level.coins);
}

// The move budget and the star marks: marks within the budget, three stars asking for fewer moves than two.
void CheckMarks(const LevelData& level, LevelReport& report) {
    if (level.moves < 0) report.errors.push_back({"moves", "is negative; 0 or leaving it out means no budget"});
    if (level.stars.empty()) return;
    const auto& s = level.stars;
    // The size test comes first so that s[0] and s[1] are read only when they exist. Equal marks
    // pass, and s[0] of at least 1 with s[1] no smaller keeps both positive.
    if (s.size() != 2 || s[0] < 1 || s[1] < s[0]) {
        report.errors.push_back({"stars",
                                 "expected [three_star_moves, two_star_moves], 1 or more, the first "
                                 "no larger than the second"});
        return;
    }
    // With a budget of 10 and a two-star mark of 12, every win within the budget has already met
    // the mark. Suggest never causes this warning, because its budget is at least its two-star
    // mark.
    if (level.moves > 0 && s[1] > level.moves)
        report.warnings.push_back({"stars",
                                   "the two-star mark " + std::to_string(s[1]) + " is beyond the budget of " +
                                       std::to_string(level.moves) + " moves, so no win earns one star"});
}

void CheckWalls(const LevelData& level, const GridRules& rules, LevelReport& report) {
    for (size_t i = 0; i < level.walls.size(); ++i) {
        const glm::ivec2 w = level.walls[i];
        if (!rules.Inside(w)) {
            report.errors.push_back(
                {Indexed("walls", i), CellText(w) + " is outside the " + SizeText(level.levelSize) + " grid"});
            continue;
        }
        // The search always finds something, at the latest entry i itself, so an index below i
        // means an earlier copy. A repeat is only a warning and doesn't stop the later stages.
        const auto first = std::find(level.walls.begin(), level.walls.end(), w) - level.walls.begin();
        if (static_cast<size_t>(first) < i)
            report.warnings.push_back(
                {Indexed("walls", i), CellText(w) + " repeats " + Indexed("walls", static_cast<size_t>(first))});
    }
}

// The pieces: each on a floor cell of the grid, one a cell, a portal's ends two cells, and
// the sleepers bots of the list, each named once.
void CheckPieces(const LevelData& level, const GridRules& rules, LevelReport& report) {
    // Cells claimed so far, with the field that claimed each. Stops, arrows and portal ends share
    // the one list, so a clash between different kinds is found too; a refused piece isn't added.
    // Figures aren't in it, so a piece under a bot or a coin raises nothing here.
    std::vector<std::pair<glm::ivec2, std::string>> taken;
    auto place = [&](const std::string& where, glm::ivec2 c) {
        if (!rules.Inside(c)) {
            report.errors.push_back({where, CellText(c) + " is outside the " + SizeText(level.levelSize) + " grid"});
            return;
        }
        if (!rules.IsFree(c)) {
            report.errors.push_back({where, CellText(c) + " is a wall"});
            return;
        }
        for (const auto& [cell, other] : taken)
            if (cell == c) {
                report.errors.push_back({where, CellText(c) + " holds " + other + " already: one piece a cell"});
                return;
            }
        taken.emplace_back(c, where);
    };
    for (size_t i = 0; i < level.stops.size(); ++i) place(Indexed("stops", i), level.stops[i]);
    for (size_t i = 0; i < level.arrows.size(); ++i) place(Indexed("arrows", i), level.arrows[i].cell());
    for (size_t i = 0; i < level.portals.size(); ++i) {
        const LevelPortal& p = level.portals[i];
        // Skipping the pair leaves one clear error; placing both ends would report b as clashing
        // with its own a.
        if (p.a == p.b) {
            report.errors.push_back(
                {Indexed("portals", i), "a and b are both " + CellText(p.a) + ": a portal joins two cells"});
            continue;
        }
        place(Indexed("portals", i) + ".a", p.a);
        place(Indexed("portals", i) + ".b", p.b);
    }
    for (size_t i = 0; i < level.sleepers.size(); ++i) {
        const int s = level.sleepers[i];
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // With 3 bots the valid indices are 0 to 2.
        if (s < 0 || static_cast<size_t>(s) >= level.bots.size())
            report.errors.push_back({Indexed("sleepers", i),
                                     std::to_string(s) + " is no bot: bots counts from 0 to " +
                                         std::to_string(static_cast<int>(level.bots.size()) - 1)});
        for (size_t j = 0; j < i; ++j)
            if (level.sleepers[j] == s)
                report.errors.push_back({Indexed("sleepers", i), "repeats " + Indexed("sleepers", j)});
    }
}

// A catch needs a cell that both the runner and the bot cross in one move, so a bot whose
// every possible cell lies off the runner's paths is never caught.
void CheckReach(const LevelData& level, const GridRules& rules, LevelReport& report) {
    // Needs a level without errors: the coins' cells index this vector directly, so each must lie
    // inside the grid.
    const std::vector<bool> runner = rules.Reachable(level.startPos, false);
    for (size_t i = 0; i < level.bots.size(); ++i) {
        const std::vector<bool> bot = rules.Reachable(level.bots[i], level.bots.size() > 1);
        bool meets = false;
        // Stops at the first shared cell. This compares sets of cells and not timing, so passing
        // means that the paths can overlap, not that a catch is certain.
        for (size_t c = 0; c < bot.size() && !meets; ++c) meets = bot[c] && runner[c];
        if (!meets)
            report.errors.push_back({Indexed("bots", i), "the runner can never reach " + CellText(level.bots[i])});
    }
    for (size_t i = 0; i < level.coins.size(); ++i)
        if (!runner[static_cast<size_t>(rules.CellIndex(level.coins[i]))])
            report.errors.push_back(
                {Indexed("coins", i),
                 "the runner never crosses " + CellText(level.coins[i]) + ", so the coin can never be taken"});
    // Gathers the cells into one warning for the whole level, in row order, instead of one warning
    // a cell.
    std::string hidden;
    for (int y = 0; y < level.levelSize.y; ++y)
        for (int x = 0; x < level.levelSize.x; ++x)
            if (rules.IsFree({x, y}) && !runner[static_cast<size_t>(rules.CellIndex({x, y}))])
                hidden += " " + CellText({x, y});
    if (!hidden.empty()) report.warnings.push_back({"", "cells the runner never crosses:" + hidden});
}

void CheckView(const LevelData& level, LevelReport& report) {
    const glm::ivec2 size = level.levelSize;
    if (TooWide(size))
        report.warnings.push_back({"levelSize",
                                   SizeText(size) + " is too wide for a portrait phone: the view is " +
                                       std::to_string(ViewCells(size)) + " cells across, at most " +
                                       std::to_string(kMaxViewCells) + " stay easy to see"});
    if (TooDeep(size)) {
        // Takes rows off at the same width until the view fits. The lower limit of 1 ends the loop
        // even if a single row is still too deep.
        int fits = size.y;
        while (fits > 1 && TooDeep({size.x, fits})) --fits;
        report.warnings.push_back({"levelSize",
                                   SizeText(size) + " is too deep for a portrait phone: at " + std::to_string(size.x) +
                                       " wide, " + std::to_string(fits) + " rows fit between the screen's bars"});
    }
}

// Needs an ascending list and a percent from 0 to 100. For 12 values and 90 percent, (12 * 90 +
// 99) / 100 gives rank 11, so index 10; the lower limit of 1 keeps percent 0 from indexing before
// the start.
int Rank(const std::vector<int>& sorted, int percent) {
    if (sorted.empty()) return 0;
    const size_t n = sorted.size();
    const size_t rank = (n * static_cast<size_t>(percent) + 99) / 100;  // nearest rank, 1-based
    return sorted[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

std::string IssueText(const LevelIssue& issue) {
    return issue.where.empty() ? issue.what : issue.where + ": " + issue.what;
}

// Relies on swipes being ascending. With 4 wins the index is (4 - 1) / 2 = 1, the lower of the two
// middle values.
int AutoplayStats::Median() const { return swipes.empty() ? 0 : swipes[(swipes.size() - 1) / 2]; }

int AutoplayStats::MedianCoins() const {
    if (coins.empty()) return 0;
    std::vector<int> sorted = coins;
    // Unlike swipes, coins stays in the order the games were played, so a copy is partly ordered,
    // just enough to put the median in its place.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2),
                     sorted.end());
    return sorted[(sorted.size() - 1) / 2];
}
int AutoplayStats::Percentile90() const { return Rank(swipes, 90); }

int AutoplayStats::WonWithin(int moves) const {
    // Counts the entries no larger than `moves` by binary search, so swipes must be ascending: for
    // 3, 5, 5, 8 and a limit of 5 the answer is 3.
    return static_cast<int>(std::upper_bound(swipes.begin(), swipes.end(), moves) - swipes.begin());
}

int AutoplayStats::SwipesToWin(int percent) const {
    // games lost count as never won, so the rank is over every game played
    const size_t rank = std::max<size_t>((static_cast<size_t>(seeds) * static_cast<size_t>(percent) + 99) / 100, 1);
    // With 12 seeds and 50 percent the rank is 6, so the sixth quickest win answers; with only 5
    // wins the result is 0.
    return rank <= swipes.size() ? swipes[rank - 1] : 0;
}

std::optional<Suggestion> Suggest(const AutoplayStats& stats) {
    const int nine = stats.SwipesToWin(90);
    // Once the 90 percent rank exists, the lower ranks for 75 and 50 percent exist too, so neither
    // call below falls short of wins.
    if (!nine) return std::nullopt;
    // where the autoplayer always wins alike, a person still gets a second star, and a move, for a slip
    const int three = stats.SwipesToWin(50);
    // If half the games are won within 8 swipes, 75 percent within 9 and 90 percent within 12, two
    // is max(9, 8 + 2) = 10, and the result is a budget of 12 with marks 8 and 10. For three = 3
    // the quarter rounds down to 0, so the added move is 1.
    const int two = std::max(stats.SwipesToWin(75), three + std::max(1, three / 4));
    return Suggestion{std::max(nine, two), {three, two}};
}

LevelReport CheckLevel(const LevelData& level, float suicideChance, int seeds) {
    LevelReport report;
    const glm::ivec2 size = level.levelSize;
    // Returns before GridRules is built, so everything below can count on a grid with positive,
    // bounded sides.
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxLevelSide || size.y > kMaxLevelSide) {
        report.errors.push_back(
            {"levelSize",
             SizeText(size) + " is not a grid the game plays: each side from 1 to " + std::to_string(kMaxLevelSide)});
        return report;
    }
    const GridRules rules(level, suicideChance);
    // These five run whatever the others find, so one call reports all their faults together.
    CheckWalls(level, rules, report);
    CheckFigures(level, rules, report);
    CheckMarks(level, report);
    CheckPieces(level, rules, report);
    CheckView(level, report);
    // CheckReach indexes by cell and takes the figures to be on the grid, so it must wait until
    // the checks above find no errors.
    if (!report.errors.empty()) return report;
    CheckReach(level, rules, report);
    if (!report.errors.empty() || seeds <= 0) return report;

    AutoplayStats stats{seeds, {}}, random{seeds, {}};
    Autoplayer player(level, suicideChance);
    // The level generator also numbers its games from 1, so a change of numbering here would make
    // its verdicts rest on different games.
    for (int seed = 1; seed <= seeds; ++seed) {
        int coins = 0;
        if (const auto swipes = player.Play(static_cast<std::uint64_t>(seed), kMaxAutoplaySwipes, &coins)) {
            stats.swipes.push_back(*swipes);
            // A win beyond the budget still counts in swipes but not in coins, so the two lists
            // can differ in length and their entries don't pair up.
            if (level.moves <= 0 || *swipes <= level.moves) stats.coins.push_back(coins);
        }
        if (const auto swipes = player.PlayAtRandom(static_cast<std::uint64_t>(seed), kMaxAutoplaySwipes))
            random.swipes.push_back(*swipes);
    }
    // Must come before AddAutoplay, whose rank lookups and binary search need ascending counts.
    std::sort(stats.swipes.begin(), stats.swipes.end());
    std::sort(random.swipes.begin(), random.swipes.end());
    report.randomSwipes = std::move(random);
    AddAutoplay(level, std::move(stats), report);
    return report;
}

std::vector<std::string> PlayErrors(const LevelData& level) {
    std::vector<std::string> out;
    // no autoplay, and the bots' chance of a refusal plays no part in the checks
    for (const LevelIssue& e : CheckLevel(level, 0.0f, 0).errors) out.push_back(IssueText(e));
    return out;
}

void AddAutoplay(const LevelData& level, AutoplayStats stats, LevelReport& report) {
    report.suggestion = Suggest(stats);
    // Multiplying both sides avoids the rounding of a division: with 12 seeds, 9 wins give 900 <
    // 960 and warn, while 10 give 1000 and don't.
    if (level.moves > 0 && stats.WonWithin(level.moves) * 100 < kMinBudgetWins * stats.seeds) {
        std::string what = "the autoplayer wins within " + std::to_string(level.moves) + " moves in " +
            std::to_string(stats.WonWithin(level.moves)) + " of " + std::to_string(stats.seeds) + " games, under " +
            std::to_string(kMinBudgetWins) + "%";
        if (report.suggestion) what += "; a budget of " + std::to_string(report.suggestion->moves) + " wins 90%";
        report.warnings.push_back({"moves", what});
    }
    // Moved last, since the suggestion and the warning text above still read stats.
    report.autoplay = std::move(stats);
}

}  // namespace Tagalong
