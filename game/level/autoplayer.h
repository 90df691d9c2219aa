#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "game/flow/level_data.h"
#include "game/level/grid_rules.h"

namespace Tagalong {

// The level checker's player, who sees what the game shows: every bot's slide of the coming
// move. Each swipe it takes the one that catches most bots; failing that, one from which the
// next swipe likely catches one, judged against a few replies it imagines for the move after;
// failing that, the one that brings the runner nearest to a bot where the plan leaves it:
// fewest swipes until its slide could cross the bot's cell, then fewest cells away. Ties go
// to the first of up, down, left, right.
class Autoplayer {
public:
    Autoplayer(const LevelData& level, float suicideChance);

    // The next swipe from the rules' position against the bots' `plan` for it, imagining the
    // replies after it with `guesses`; none when the runner cannot move at all. Unless it
    // catches more, a swipe to a cell among the runner's `recent` ones comes after the others:
    // a person soon stops going in circles.
    std::optional<glm::ivec2> Choose(const GridRules& rules, const GridRules::Plan& plan, engine::Random& guesses,
                                     const std::vector<glm::ivec2>& recent = {});

    // Plays the level from its start, the game's draws made from `seed`, with every figure
    // settled before the next swipe: the swipes it took to win, or none after `maxSwipes`;
    // and in `coins` the level's coins its slides crossed, when asked.
    std::optional<int> Play(std::uint64_t seed, int maxSwipes, int* coins = nullptr);
    // The same by a player who swipes any of the four ways at random, walls or not.
    std::optional<int> PlayAtRandom(std::uint64_t seed, int maxSwipes) const;

private:
    // For every cell, the fewest swipes from standing on `stop` until a slide crosses it.
    const std::vector<std::uint8_t>& SwipesFrom(glm::ivec2 stop);

    // The coins not `taken` yet that the runner's slide along `route` crosses, now taken.
    int TakeCoins(const std::vector<GridRules::Leg>& route, std::vector<bool>& taken) const;

    GridRules start_;  // the level as it starts; the runner's slides depend on its walls alone
    // what a swipe leaves, and an imagined reply to it: their storage kept between swipes
    GridRules after_;
    std::vector<GridRules::Leg> legs_, replyLegs_, scanLegs_;
    GridRules::Plan reply_;
    std::unordered_map<int, std::vector<std::uint8_t>> swipesFrom_;
    std::vector<glm::ivec2> coins_;  // the level's
};

}  // namespace Tagalong
