#include "game/level/level_generator.h"

#include <algorithm>
#include <string>

#include "engine/core/json_record.h"
#include "engine/core/random.h"
#include "game/level/autoplayer.h"

namespace Tagalong {

namespace {

constexpr int kSeeds = 100;  // the checker's games, as --check-levels plays them
// The careful games that judge a board before the rest are played, and how far their median
// and the random swiper's wins may stray from the recipe's band before a board is turned
// away on their word.
constexpr int kSample = 12;
constexpr int kSampleSlack = 1;
constexpr int kRandomSlack = 5;  // percent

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

// The careful player's games of seeds `from` to `to`, as the checker plays them: the swipes
// of each one won.
void CarefulGames(Autoplayer& player, int from, int to, std::vector<int>& won) {
    for (int seed = from; seed <= to; ++seed)
        if (const auto swipes = player.Play(static_cast<std::uint64_t>(seed), kMaxAutoplaySwipes))
            won.push_back(*swipes);
}

// The random swiper's games of the checker's seeds won within `within` swipes, played only
// that far: beyond the budget a game counts for nothing.
struct RandomWins {
    int won = 0;
    int byTheFirstSwipe = 0;
};
RandomWins RandomGames(const Autoplayer& player, int within) {
    RandomWins wins;
    for (int seed = 1; seed <= kSeeds; ++seed)
        if (const auto swipes = player.PlayAtRandom(static_cast<std::uint64_t>(seed), within)) {
            ++wins.won;
            wins.byTheFirstSwipe += *swipes == 1;
        }
    return wins;
}

LevelData WithoutPieces(const LevelData& level) {
    LevelData plain = level;
    plain.stops.clear();
    plain.arrows.clear();
    plain.portals.clear();
    plain.sleepers.clear();
    return plain;
}

// Without its pieces the level must play worse: out of reach, or won within `budget` in under
// half of `games` careful games (told as soon as either half is reached).
bool PiecesMatter(const LevelData& level, int budget, int games, float suicideChance) {
    const LevelData plain = WithoutPieces(level);
    if (!CheckLevel(plain, suicideChance, 0).errors.empty()) return true;
    Autoplayer player(plain, suicideChance);
    int won = 0;
    for (int seed = 1; seed <= games; ++seed) {
        const auto swipes = player.Play(static_cast<std::uint64_t>(seed), kMaxAutoplaySwipes);
        if (swipes && *swipes <= budget && ++won * 2 >= games) return false;
        if ((seed - won) * 2 > games) return true;
    }
    return won * 2 < games;
}

// A board judged as the checker judges it, in an order that lets most boards go after a few
// games: the first kSample careful games (most boards drawn are far too easy, or too hard,
// and these tell so), then the random swiper within the budget they suggest (the commonest
// fault after that), then the board without its pieces when the recipe asks; only then the
// checker's every game. The first games only turn boards away; what they let through is
// judged on all of them, so a board kept is as the checker finds it. Sets the budget and
// the marks; none when the board is turned away or no budget suits it.
std::optional<LevelFigures> Judge(LevelData& level, const LevelRecipe& recipe, float suicideChance) {
    Autoplayer player(level, suicideChance);
    std::vector<int> careful;
    CarefulGames(player, 1, kSample, careful);
    AutoplayStats sample{kSample, careful};
    std::sort(sample.swipes.begin(), sample.swipes.end());
    const std::optional<Suggestion> guess = Suggest(sample);
    if (!guess || sample.Median() < recipe.median[0] - kSampleSlack ||
        sample.Median() > recipe.median[1] + kSampleSlack)
        return std::nullopt;
    if (RandomGames(player, guess->moves).won * 100 > (recipe.randomAtMost + kRandomSlack) * kSeeds)
        return std::nullopt;
    if (recipe.piecesMatter && !PiecesMatter(level, guess->moves, kSample, suicideChance)) return std::nullopt;

    CarefulGames(player, kSample + 1, kSeeds, careful);
    AutoplayStats all{kSeeds, std::move(careful)};
    std::sort(all.swipes.begin(), all.swipes.end());
    const std::optional<Suggestion> suggestion = Suggest(all);
    if (!suggestion) return std::nullopt;
    level.moves = suggestion->moves;
    level.stars = suggestion->stars;
    const RandomWins random = RandomGames(player, level.moves);
    LevelFigures f;
    f.median = all.Median();
    f.wonInBudget = all.WonWithin(level.moves) * 100 / kSeeds;
    f.random = random.won * 100 / kSeeds;
    f.firstSwipe = random.byTheFirstSwipe * 100 / kSeeds;
    return f;
}

bool InBand(const LevelFigures& f, const LevelRecipe& r) {
    return f.median >= r.median[0] && f.median <= r.median[1] && f.random <= r.randomAtMost &&
        f.firstSwipe <= r.firstSwipeAtMost;
}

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
        const std::optional<LevelFigures> f = Judge(level, recipe, suicideChance);
        if (!f || !InBand(*f, recipe) || !Clean(CheckLevel(level, suicideChance, 0))) continue;
        if (recipe.piecesMatter && !PiecesMatter(level, level.moves, kSeeds, suicideChance)) continue;
        return GeneratedLevel{std::move(level), *f, t};
    }
    return std::nullopt;
}

}  // namespace Tagalong
