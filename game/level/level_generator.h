#pragma once
// Levels made from a recipe and a seed: boards drawn at random within the recipe's limits,
// of which only one the level checker accepts whole (no error, no warning) and whose
// figures fall inside the recipe's band is kept, with the budget and star marks the
// checker suggests. The same seed and recipe always make the same level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "game/flow/level_data.h"
#include "game/level/level_check.h"

namespace Tagalong {

// What a recipe asks of a level: content data (content/recipes/NAME.json). Every range is
// [least, most], both included.
struct LevelRecipe {
    glm::ivec2 minSize{5, 5};
    glm::ivec2 maxSize{6, 8};
    std::vector<int> walls{3, 8};
    std::vector<int> bots{1, 2};
    std::vector<int> coins{1, 2};
    std::vector<int> stops{0, 0};
    std::vector<int> arrows{0, 0};
    std::vector<int> portals{0, 0};
    std::vector<int> sleepers{0, 0};
    // The careful player's median swipes, and the most a random swiper may win within the
    // budget and by the first swipe alone, in percent of the checker's games.
    std::vector<int> median{2, 8};
    int randomAtMost = 10;
    int firstSwipeAtMost = 20;
    // Without its pieces the level must play worse: the runner can no longer reach a bot,
    // or a careful player wins under half the games within the same budget.
    bool piecesMatter = false;
    int tries = 3000;  // boards drawn before giving up

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("minSize", s.minSize);
        field("maxSize", s.maxSize);
        field("walls", s.walls);
        field("bots", s.bots);
        field("coins", s.coins);
        field("stops", s.stops);
        field("arrows", s.arrows);
        field("portals", s.portals);
        field("sleepers", s.sleepers);
        field("median", s.median);
        field("randomAtMost", s.randomAtMost);
        field("firstSwipeAtMost", s.firstSwipeAtMost);
        field("piecesMatter", s.piecesMatter);
        field("tries", s.tries);
    }
    // Refuses a range that is not two numbers, the least first, or a size the game does not play.
    static void Check(const LevelRecipe& recipe);
};

// The checker's figures a recipe's band is judged on, for a level with its budget set.
struct LevelFigures {
    int median = 0;       // the careful player's swipes, over the games won
    int wonInBudget = 0;  // percent of games the careful player wins within the budget
    int random = 0;       // percent a random swiper wins within the budget
    int firstSwipe = 0;   // percent the first swipe wins
};
LevelFigures FiguresOf(const LevelData& level, const LevelReport& report);

struct GeneratedLevel {
    LevelData level;  // its budget and marks the checker's suggestion
    LevelFigures figures;
    int tries = 0;  // boards drawn until it was found
};

// The level `seed` makes of `recipe`, played by bots of `suicideChance`; none when no
// board of its tries passes.
std::optional<GeneratedLevel> GenerateLevel(std::uint64_t seed, const LevelRecipe& recipe, float suicideChance);

}  // namespace Tagalong
