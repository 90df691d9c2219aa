#include "game/level/autoplayer.h"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/glm.hpp>

namespace Tagalong {

namespace {

constexpr int kImagined = 4;          // replies to the move after that a swipe is judged against
constexpr size_t kRemembered = 8;     // the runner's last cells the player keeps in mind
constexpr std::uint8_t kNever = 255;  // a cell no sequence of swipes crosses

// Every cell a slide along `legs` crosses or ends on: a portal's far end too, the cell it
// starts from not.
template <class F>
void EachCellCrossed(const std::vector<GridRules::Leg>& legs, F&& f) {
    for (size_t k = 0; k < legs.size(); ++k) {
        const GridRules::Leg& leg = legs[k];
        const glm::ivec2 step = glm::sign(leg.to - leg.from);
        for (glm::ivec2 c = k == 0 ? leg.from + step : leg.from; c != leg.to + step; c += step) f(c);
    }
}

int Distance2(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

Autoplayer::Autoplayer(const LevelData& level, float suicideChance)
    : start_(level, suicideChance), after_(start_), coins_(level.coins) {}

int Autoplayer::TakeCoins(const std::vector<GridRules::Leg>& route, std::vector<bool>& taken) const {
    int n = 0;
    EachCellCrossed(route, [&](glm::ivec2 cell) {
        for (size_t i = 0; i < coins_.size(); ++i)
            if (!taken[i] && coins_[i] == cell) {
                taken[i] = true;
                ++n;
            }
    });
    return n;
}

const std::vector<std::uint8_t>& Autoplayer::SwipesFrom(glm::ivec2 stop) {
    const int key = start_.CellIndex(stop);
    auto found = swipesFrom_.find(key);
    if (found != swipesFrom_.end()) return found->second;
    const glm::ivec2 size = start_.levelSize();
    const size_t cells = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    std::vector<std::uint8_t> crossed(cells, kNever), reached(cells, kNever);
    std::vector<glm::ivec2> ring{stop}, next;
    crossed[static_cast<size_t>(key)] = reached[static_cast<size_t>(key)] = 0;
    // breadth first over the cells where slides end, one swipe per ring
    for (std::uint8_t swipes = 1; !ring.empty() && swipes < kNever; ++swipes) {
        next.clear();
        for (const glm::ivec2& from : ring)
            for (const glm::ivec2& d : GridRules::moveDirs) {
                const glm::ivec2 cur = start_.RunnerSlide(from, d, scanLegs_);
                EachCellCrossed(scanLegs_, [&](glm::ivec2 c) {
                    auto& k = crossed[static_cast<size_t>(start_.CellIndex(c))];
                    if (k > swipes) k = swipes;
                });
                auto& r = reached[static_cast<size_t>(start_.CellIndex(cur))];
                if (r == kNever) {
                    r = swipes;
                    next.push_back(cur);
                }
            }
        ring.swap(next);
    }
    return swipesFrom_.emplace(key, std::move(crossed)).first->second;
}

std::optional<glm::ivec2> Autoplayer::Choose(const GridRules& rules, const GridRules::Plan& plan,
                                             engine::Random& guesses, const std::vector<glm::ivec2>& recent) {
    const glm::ivec2 from = rules.runner();
    std::optional<glm::ivec2> best;
    // most caught now, then least visited lately, then most caught by the best swipe after,
    // then fewest swipes to a bot, then fewest cells from one
    std::array<long long, 5> bestKey{};
    for (const glm::ivec2& dir : GridRules::moveDirs) {
        const glm::ivec2 to = rules.RunnerSlide(from, dir, legs_);
        if (to == from) continue;
        const std::vector<int> caught = GridRules::Catches(legs_, plan.routes);
        std::array<long long, 5> key{};
        key[0] = static_cast<long long>(caught.size());
        key[1] = -std::count(recent.begin(), recent.end(), to);
        // the board this swipe leaves: the runner on `to`, the bots it misses where the plan puts them
        GridRules& after = after_;
        after.SetFigures(rules);
        after.TakePlan(plan);
        after.SetRunner(to);
        for (auto it = caught.rbegin(); it != caught.rend(); ++it) after.RemoveBot(*it);
        if (!after.Won()) {
            // like a person, it cannot know the draws of the move after, so it imagines a few
            for (int r = 0; r < kImagined; ++r) {
                after.PlanBots(guesses, reply_);
                size_t most = 0;
                for (const glm::ivec2& next : GridRules::moveDirs) {
                    after.RunnerSlide(to, next, replyLegs_);
                    most = std::max(most, GridRules::Catches(replyLegs_, reply_.routes).size());
                }
                key[2] += static_cast<long long>(most);
            }
            const std::vector<std::uint8_t>& swipes = SwipesFrom(to);
            int fewest = kNever, nearest = std::numeric_limits<int>::max();
            for (const glm::ivec2& bot : after.bots()) {
                fewest = std::min<int>(fewest, swipes[static_cast<size_t>(rules.CellIndex(bot))]);
                nearest = std::min(nearest, Distance2(to, bot));
            }
            key[3] = -fewest;
            key[4] = -nearest;
        }
        if (!best || key > bestKey) {
            best = dir;
            bestKey = key;
        }
    }
    return best;
}

std::optional<int> Autoplayer::Play(std::uint64_t seed, int maxSwipes, int* coins) {
    GridRules rules = start_;
    std::vector<bool> taken(coins_.size(), false);
    if (coins) *coins = 0;
    engine::Random dice(seed);
    engine::Random guesses(~seed);
    GridRules::Plan plan;
    std::vector<glm::ivec2> recent;
    for (int swipe = 1; swipe <= maxSwipes; ++swipe) {
        // drawn as the board settles, before the swipe, and shown
        rules.PlanBots(dice, plan);
        const std::optional<glm::ivec2> dir = Choose(rules, plan, guesses, recent);
        if (!dir) return std::nullopt;
        if (recent.size() == kRemembered) recent.erase(recent.begin());
        recent.push_back(rules.runner());
        const GridRules::Outcome moved = rules.Move(*dir, plan);
        if (coins) *coins += TakeCoins(moved.runnerRoute, taken);
        if (rules.Won()) return swipe;
    }
    return std::nullopt;
}

std::optional<int> Autoplayer::PlayAtRandom(std::uint64_t seed, int maxSwipes) const {
    GridRules rules = start_;
    engine::Random dice(seed);
    engine::Random hand(~seed);
    for (int swipe = 1; swipe <= maxSwipes; ++swipe) {
        rules.Move(GridRules::moveDirs[static_cast<size_t>(hand.Range(0, 4))], dice);
        if (rules.Won()) return swipe;
    }
    return std::nullopt;
}

}  // namespace Tagalong
