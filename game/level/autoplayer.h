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

// The level checker's player. Each swipe it takes the one that catches most bots or,
// failing that, brings the runner nearest to a bot: fewest swipes until its slide could
// cross the bot's cell, then fewest cells away. It judges a swipe against a few bot
// replies it imagines, since like a person it cannot know the draws the move will make.
// Ties go to the first of up, down, left, right.
class Autoplayer {
public:
    Autoplayer(const LevelData& level, float suicideChance);

    // The next swipe from the rules' position, imagining replies with `guesses`; none when
    // the runner cannot move at all. Unless it catches more, a swipe to a cell among the
    // runner's `recent` ones comes after the others: a person soon stops going in circles.
    std::optional<glm::ivec2> Choose(const GridRules& rules, engine::Random& guesses,
                                     const std::vector<glm::ivec2>& recent = {});

    // Plays the level from its start, the game's draws made from `seed`, with every figure
    // settled before the next swipe: the swipes it took to win, or none after `maxSwipes`.
    std::optional<int> Play(std::uint64_t seed, int maxSwipes);

private:
    // For every cell, the fewest swipes from standing on `stop` until a slide crosses it.
    const std::vector<std::uint8_t>& SwipesFrom(glm::ivec2 stop);

    GridRules start_;  // the level as it starts; the runner's slides depend on its walls alone
    std::unordered_map<int, std::vector<std::uint8_t>> swipesFrom_;
};

}  // namespace Tagalong
