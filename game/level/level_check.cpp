#include "game/level/level_check.h"

#include <algorithm>

#include "game/level/autoplayer.h"
#include "game/level/grid_rules.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

std::string CellText(glm::ivec2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
std::string SizeText(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }
std::string Indexed(const char* field, size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// The figures' cells: inside the grid, on the floor, one figure a cell.
void CheckFigures(const LevelData& level, const GridRules& rules, LevelReport& report) {
    auto place = [&](const std::string& where, glm::ivec2 c) {
        if (!rules.Inside(c))
            report.errors.push_back({where, CellText(c) + " is outside the " + SizeText(level.levelSize) + " grid"});
        else if (!rules.IsFree(c))
            report.errors.push_back({where, CellText(c) + " is a wall"});
    };
    place("startPos", level.startPos);
    if (level.bots.empty()) report.errors.push_back({"bots", "no bot: there is nothing to catch"});
    for (size_t i = 0; i < level.bots.size(); ++i) {
        const std::string where = Indexed("bots", i);
        place(where, level.bots[i]);
        if (level.bots[i] == level.startPos) report.errors.push_back({where, "is the runner's cell, startPos"});
        for (size_t j = 0; j < i; ++j)
            if (level.bots[j] == level.bots[i])
                report.errors.push_back({where, CellText(level.bots[i]) + " is also " + Indexed("bots", j)});
    }
}

void CheckWalls(const LevelData& level, const GridRules& rules, LevelReport& report) {
    for (size_t i = 0; i < level.walls.size(); ++i) {
        const glm::ivec2 w = level.walls[i];
        if (!rules.Inside(w)) {
            report.errors.push_back(
                {Indexed("walls", i), CellText(w) + " is outside the " + SizeText(level.levelSize) + " grid"});
            continue;
        }
        const auto first = std::find(level.walls.begin(), level.walls.end(), w) - level.walls.begin();
        if (static_cast<size_t>(first) < i)
            report.warnings.push_back(
                {Indexed("walls", i), CellText(w) + " repeats " + Indexed("walls", static_cast<size_t>(first))});
    }
}

// A catch needs a cell that both the runner and the bot cross in one move, so a bot whose
// every possible cell lies off the runner's paths is never caught.
void CheckReach(const LevelData& level, const GridRules& rules, LevelReport& report) {
    const std::vector<bool> runner = rules.Reachable(level.startPos, false);
    for (size_t i = 0; i < level.bots.size(); ++i) {
        const std::vector<bool> bot = rules.Reachable(level.bots[i], level.bots.size() > 1);
        bool meets = false;
        for (size_t c = 0; c < bot.size() && !meets; ++c) meets = bot[c] && runner[c];
        if (!meets)
            report.errors.push_back({Indexed("bots", i), "the runner can never reach " + CellText(level.bots[i])});
    }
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
        int fits = size.y;
        while (fits > 1 && TooDeep({size.x, fits})) --fits;
        report.warnings.push_back({"levelSize",
                                   SizeText(size) + " is too deep for a portrait phone: at " + std::to_string(size.x) +
                                       " wide, " + std::to_string(fits) + " rows fit between the screen's bars"});
    }
}

int Rank(const std::vector<int>& sorted, int percent) {
    if (sorted.empty()) return 0;
    const size_t n = sorted.size();
    const size_t rank = (n * static_cast<size_t>(percent) + 99) / 100;  // nearest rank, 1-based
    return sorted[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

int AutoplayStats::Median() const { return swipes.empty() ? 0 : swipes[(swipes.size() - 1) / 2]; }
int AutoplayStats::Percentile90() const { return Rank(swipes, 90); }

LevelReport CheckLevel(const LevelData& level, float suicideChance, int seeds) {
    LevelReport report;
    const glm::ivec2 size = level.levelSize;
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxLevelSide || size.y > kMaxLevelSide) {
        report.errors.push_back(
            {"levelSize",
             SizeText(size) + " is not a grid the game plays: each side from 1 to " + std::to_string(kMaxLevelSide)});
        return report;
    }
    const GridRules rules(level, suicideChance);
    CheckWalls(level, rules, report);
    CheckFigures(level, rules, report);
    CheckView(level, report);
    if (!report.errors.empty()) return report;
    CheckReach(level, rules, report);
    if (!report.errors.empty() || seeds <= 0) return report;

    AutoplayStats stats;
    stats.seeds = seeds;
    Autoplayer player(level, suicideChance);
    for (int seed = 1; seed <= seeds; ++seed)
        if (const auto swipes = player.Play(static_cast<std::uint64_t>(seed), kMaxAutoplaySwipes))
            stats.swipes.push_back(*swipes);
    std::sort(stats.swipes.begin(), stats.swipes.end());
    report.autoplay = std::move(stats);
    return report;
}

}  // namespace Tagalong
