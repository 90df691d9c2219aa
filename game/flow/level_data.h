#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Tagalong {

// One level: a grid with walls, the runner's start cell and the bots' start cells.
struct LevelData {
    // The widest and deepest grid; cell coordinates stay within this many cells of it,
    // so no step of a slide can overflow.
    static constexpr int kMaxSide = 64;

    std::string name;  // the asset's name; fixes its place in the level order
    glm::ivec2 levelSize{0, 0};
    glm::ivec2 startPos{0, 0};
    std::vector<glm::ivec2> walls;
    std::vector<glm::ivec2> bots;

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("levelSize", s.levelSize);
        field("startPos", s.startPos);
        field("walls", s.walls);
        field("bots", s.bots);
    }
    // Refuses what no move can handle: a grid outside 1 to kMaxSide cells a side, a
    // cell far off the grid, more walls or bots than the grid has cells.
    static void Check(const LevelData& level);
};

}  // namespace Tagalong
