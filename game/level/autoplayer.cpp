/*
 * Plays a level by itself and counts the swipes to a win. Play moves a copy of the starting
 * position, asking Choose for each direction. Choose scores the possible slides against imagined
 * bot replies, using the swipe distances that SwipesFrom works out once for each stopping cell and
 * then keeps.
 */
#include "game/level/autoplayer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Tagalong {

namespace {

constexpr int kImagined = 8;          // bot replies a swipe is judged against
constexpr size_t kRemembered = 8;     // the runner's last cells the player keeps in mind
constexpr std::uint8_t kNever = 255;  // a cell no sequence of swipes crosses

int Distance2(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

Autoplayer::Autoplayer(const LevelData& level, float suicideChance) : start_(level, suicideChance) {}

const std::vector<std::uint8_t>& Autoplayer::SwipesFrom(glm::ivec2 stop) {
    const int key = start_.CellIndex(stop);
    auto found = swipesFrom_.find(key);
    if (found != swipesFrom_.end()) return found->second;
    const glm::ivec2 size = start_.levelSize();
    const size_t cells = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    // Two tables, because a slide can cross a cell without stopping there. In an open row of five,
    // sliding from cell 0 marks cells 1 to 4 as crossed in one swipe, but only cell 4 joins the
    // next ring.
    std::vector<std::uint8_t> crossed(cells, kNever), reached(cells, kNever);
    std::vector<glm::ivec2> ring{stop}, next;
    crossed[static_cast<size_t>(key)] = reached[static_cast<size_t>(key)] = 0;
    // breadth first over the cells where slides end, one swipe per ring
    for (std::uint8_t swipes = 1; !ring.empty() && swipes < kNever; ++swipes) {
        next.clear();
        for (const glm::ivec2& from : ring)
            for (const glm::ivec2& d : GridRules::moveDirs) {
                glm::ivec2 cur = from;
                while (start_.IsFree(cur + d)) {
                    cur += d;
                    auto& c = crossed[static_cast<size_t>(start_.CellIndex(cur))];
                    if (c > swipes) c = swipes;
                }
                auto& r = reached[static_cast<size_t>(start_.CellIndex(cur))];
                // A blocked slide ends on its own start, which is already reached, so the rings
                // run out.
                if (r == kNever) {
                    r = swipes;
                    next.push_back(cur);
                }
            }
        ring.swap(next);
    }
    // The reference survives later insertions, since unordered_map does not move its elements when
    // it grows.
    return swipesFrom_.emplace(key, std::move(crossed)).first->second;
}

// The rules must be a position of the level given to the constructor: the swipe tables come from
// start_ but are indexed with the rules' own cells.
std::optional<glm::ivec2> Autoplayer::Choose(const GridRules& rules, engine::Random& guesses,
                                             const std::vector<glm::ivec2>& recent) {
    std::array<std::vector<glm::ivec2>, kImagined> replies;
    // The replies are drawn once, before the loop, so every direction is judged against the same
    // eight.
    for (auto& reply : replies) reply = rules.PlanBots(guesses).bots;
    const glm::ivec2 from = rules.runner();
    std::optional<glm::ivec2> best;
    // most caught first, then least visited lately, then fewest swipes to a bot, then fewest cells from one
    std::array<long long, 4> bestKey{};
    for (const glm::ivec2& dir : GridRules::moveDirs) {
        const glm::ivec2 to = rules.GetMoveTarget(from, dir);
        if (to == from) continue;
        const std::vector<std::uint8_t>& swipes = SwipesFrom(to);
        std::array<long long, 4> key{};
        key[1] = -std::count(recent.begin(), recent.end(), to);
        for (const auto& reply : replies) {
            key[0] += static_cast<long long>(GridRules::Catches(from, to, rules.bots(), reply).size());
            int fewest = kNever, nearest = std::numeric_limits<int>::max();
            for (const glm::ivec2& bot : reply) {
                // With no bots in a reply this stays at 255 for each direction, which leaves their
                // ranking unchanged.
                fewest = std::min<int>(fewest, swipes[static_cast<size_t>(rules.CellIndex(bot))]);
                nearest = std::min(nearest, Distance2(to, bot));
            }
            key[2] -= fewest;
            key[3] -= reply.empty() ? 0 : nearest;
        }
        // Arrays compare from the first entry on, larger being better: {5, -1, -12, -40} beats {5,
        // -1, -14, -9} because the third entry settles it.
        if (!best || key > bestKey) {
            best = dir;
            bestKey = key;
        }
    }
    return best;
}

std::optional<int> Autoplayer::Play(std::uint64_t seed, int maxSwipes) {
    GridRules rules = start_;
    engine::Random dice(seed);
    // A separate stream keeps the imagined draws from shifting the ones the moves use.
    engine::Random guesses(~seed);
    std::vector<glm::ivec2> recent;
    for (int swipe = 1; swipe <= maxSwipes; ++swipe) {
        const std::optional<glm::ivec2> dir = Choose(rules, guesses, recent);
        if (!dir) return std::nullopt;
        if (recent.size() == kRemembered) recent.erase(recent.begin());
        // Noted before the move, so it is the cell being left.
        recent.push_back(rules.runner());
        rules.Move(*dir, dice);
        if (rules.Won()) return swipe;
    }
    return std::nullopt;
}

}  // namespace Tagalong
