#include "game/level/level_generator.h"

#include <string>

#include "engine/core/json_record.h"
#include "engine/core/random.h"

namespace Tagalong {

namespace {

constexpr int kSeeds = 100;  // the checker's games, as --check-levels plays them

int Between(engine::Random& rng, const std::vector<int>& range) { return rng.Range(range[0], range[1] + 1); }

glm::ivec2 Take(engine::Random& rng, std::vector<glm::ivec2>& cells) {
    const auto at = static_cast<size_t>(rng.Range(0, static_cast<int>(cells.size())));
    const glm::ivec2 cell = cells[at];
    cells[at] = cells.back();
    cells.pop_back();
    return cell;
}

// One board within the recipe's limits, each piece and figure on a floor cell of its own;
// none when the grid has too few cells for what was drawn.
std::optional<LevelData> Draw(engine::Random& rng, const LevelRecipe& r) {
    LevelData l;
    l.levelSize = {Between(rng, {r.minSize.x, r.maxSize.x}), Between(rng, {r.minSize.y, r.maxSize.y})};
    std::vector<glm::ivec2> floor;
    for (int y = 0; y < l.levelSize.y; ++y)
        for (int x = 0; x < l.levelSize.x; ++x) floor.push_back({x, y});
    const int walls = Between(rng, r.walls), stops = Between(rng, r.stops), arrows = Between(rng, r.arrows),
              portals = Between(rng, r.portals), bots = Between(rng, r.bots), coins = Between(rng, r.coins);
    const int needed = 1 + walls + stops + arrows + 2 * portals + bots + coins;
    if (static_cast<size_t>(needed) > floor.size()) return std::nullopt;
    l.startPos = Take(rng, floor);
    for (int i = 0; i < walls; ++i) l.walls.push_back(Take(rng, floor));
    for (int i = 0; i < stops; ++i) l.stops.push_back(Take(rng, floor));
    for (int i = 0; i < arrows; ++i) {
        const glm::ivec2 c = Take(rng, floor);
        l.arrows.push_back({c.x, c.y, LevelArrow::DirText(GridRules::moveDirs[static_cast<size_t>(rng.Range(0, 4))])});
    }
    for (int i = 0; i < portals; ++i) {
        const glm::ivec2 a = Take(rng, floor);
        l.portals.push_back({a, Take(rng, floor)});
    }
    for (int i = 0; i < bots; ++i) l.bots.push_back(Take(rng, floor));
    for (int i = 0; i < coins; ++i) l.coins.push_back(Take(rng, floor));
    std::vector<int> indices(static_cast<size_t>(bots));
    for (int i = 0; i < bots; ++i) indices[static_cast<size_t>(i)] = i;
    for (int n = std::min(Between(rng, r.sleepers), bots); n > 0; --n) {
        const auto at = static_cast<size_t>(rng.Range(0, static_cast<int>(indices.size())));
        l.sleepers.push_back(indices[at]);
        indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return l;
}

bool Clean(const LevelReport& report) { return report.errors.empty() && report.warnings.empty(); }

}  // namespace

void LevelRecipe::Check(const LevelRecipe& r) {
    for (const auto& [name, range] :
         {std::pair{"walls", &r.walls}, std::pair{"bots", &r.bots}, std::pair{"coins", &r.coins},
          std::pair{"stops", &r.stops}, std::pair{"arrows", &r.arrows}, std::pair{"portals", &r.portals},
          std::pair{"sleepers", &r.sleepers}, std::pair{"median", &r.median}})
        if (range->size() != 2 || (*range)[0] < 0 || (*range)[1] < (*range)[0])
            throw engine::RecordError(name, "expected [least, most], 0 or more, the least first");
    if (r.minSize.x < 1 || r.minSize.y < 1 || r.maxSize.x < r.minSize.x || r.maxSize.y < r.minSize.y ||
        r.maxSize.x > LevelData::kMaxSide || r.maxSize.y > LevelData::kMaxSide)
        throw engine::RecordError(
            "maxSize",
            "sizes from 1 to " + std::to_string(LevelData::kMaxSide) + " a side, minSize no larger than maxSize");
    if (r.bots[0] < 1) throw engine::RecordError("bots", "a level needs a bot at least");
    if (r.tries < 1) throw engine::RecordError("tries", "is 1 or more");
}

LevelFigures FiguresOf(const LevelData& level, const LevelReport& report) {
    LevelFigures f;
    if (!report.autoplay || !report.randomSwipes) return f;
    const AutoplayStats& careful = *report.autoplay;
    const AutoplayStats& random = *report.randomSwipes;
    const int within = level.moves > 0 ? level.moves : kMaxAutoplaySwipes;
    f.median = careful.Median();
    f.wonInBudget = careful.WonWithin(within) * 100 / careful.seeds;
    f.random = random.WonWithin(within) * 100 / random.seeds;
    f.firstSwipe = random.WonWithin(1) * 100 / random.seeds;
    return f;
}

std::optional<GeneratedLevel> GenerateLevel(std::uint64_t seed, const LevelRecipe& recipe, float suicideChance) {
    engine::Random rng(seed);
    for (int t = 1; t <= recipe.tries; ++t) {
        std::optional<LevelData> drawn = Draw(rng, recipe);
        if (!drawn || !Clean(CheckLevel(*drawn, suicideChance, 0))) continue;
        LevelData& level = *drawn;
        const LevelReport played = CheckLevel(level, suicideChance, kSeeds);
        if (!played.suggestion) continue;
        level.moves = played.suggestion->moves;
        level.stars = played.suggestion->stars;
        const LevelFigures f = FiguresOf(level, played);
        if (f.median < recipe.median[0] || f.median > recipe.median[1] || f.random > recipe.randomAtMost ||
            f.firstSwipe > recipe.firstSwipeAtMost)
            continue;
        if (!Clean(CheckLevel(level, suicideChance, 0))) continue;
        if (recipe.piecesMatter) {
            LevelData plain = level;
            plain.stops.clear();
            plain.arrows.clear();
            plain.portals.clear();
            plain.sleepers.clear();
            const LevelReport without = CheckLevel(plain, suicideChance, kSeeds);
            if (without.errors.empty() && FiguresOf(plain, without).wonInBudget >= 50) continue;
        }
        return GeneratedLevel{std::move(level), f, t};
    }
    return std::nullopt;
}

}  // namespace Tagalong
