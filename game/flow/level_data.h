#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Tagalong {

// A cell that turns every slide entering it: {"x", "y", "dir"}, dir "up", "down", "left" or "right".
struct LevelArrow {
    int x = 0;
    int y = 0;
    std::string dir = "up";

    glm::ivec2 cell() const { return {x, y}; }
    // The one cell step of `dir`; (0, 0) for a text that names no direction.
    glm::ivec2 step() const;
    static std::string DirText(glm::ivec2 step);

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("x", s.x);
        field("y", s.y);
        field("dir", s.dir);
    }
    static void Check(const LevelArrow& arrow);
};

// Two cells joined: a slide entering one leaves the other the way it came.
struct LevelPortal {
    glm::ivec2 a{0, 0};
    glm::ivec2 b{0, 0};

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("a", s.a);
        field("b", s.b);
    }
};

// One level: a grid with walls, the runner's start cell and the bots' start cells,
// and optionally coins to collect, a move budget and the marks for its stars, the board's
// pieces (stops, arrows, portals, sleeping bots) and a line that teaches them.
struct LevelData {
    // The widest and deepest grid; cell coordinates stay within this many cells of it,
    // so no step of a slide can overflow.
    static constexpr int kMaxSide = 64;

    std::string name;  // the asset's name; fixes its place in the level order
    std::string id;    // a level the player made and saved: its own, as names may repeat
    glm::ivec2 levelSize{0, 0};
    glm::ivec2 startPos{0, 0};
    std::vector<glm::ivec2> walls;
    std::vector<glm::ivec2> bots;
    std::vector<glm::ivec2> coins;
    int moves = 0;                   // swipes the player may take; 0: no limit
    std::vector<int> stars;          // the most moves for three stars, then for two; empty: every win earns three
    std::vector<glm::ivec2> stops;   // pads where every slide ends
    std::vector<LevelArrow> arrows;  // cells that turn every slide entering them
    std::vector<LevelPortal> portals;
    std::vector<int> sleepers;  // indices into bots: these move only every second move
    std::string hint;           // one line shown when the level first opens
    // The bots' draws start from this seed at every try, so the same swipes meet the same
    // replies on every machine (a daily board); 0: they go on from the run's generator.
    int seed = 0;

    bool HasPieces() const { return !stops.empty() || !arrows.empty() || !portals.empty() || !sleepers.empty(); }

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("levelSize", s.levelSize);
        field("startPos", s.startPos);
        field("walls", s.walls);
        field("bots", s.bots);
        field("coins", s.coins);
        field("moves", s.moves);
        field("stars", s.stars);
        field("stops", s.stops);
        field("arrows", s.arrows);
        field("portals", s.portals);
        field("sleepers", s.sleepers);
        field("hint", s.hint);
        field("seed", s.seed);
    }
    // The pieces, the hint and the seed are left out where a level has none, so a level
    // without them reads and writes as it always has.
    static bool Omits(const LevelData& s, std::string_view field);
    // Refuses what no move can handle: a grid outside 1 to kMaxSide cells a side, a
    // cell far off the grid, more walls, bots or coins than the grid has cells.
    static void Check(const LevelData& level);
};

// A cell as error lines name it: "(2, 3)".
std::string CellText(glm::ivec2 cell);

// The stars a win in `moves` earns: three up to the first mark, two up to the second, else one.
inline int StarsFor(const LevelData& level, int moves) {
    if (level.stars.size() != 2) return 3;
    return moves <= level.stars[0] ? 3 : moves <= level.stars[1] ? 2 : 1;
}

// The most stars a win can still earn once `used` moves are made, and within how many more
// moves: {3, 2} while a win in two more moves earns three. `moves` is 0 when any win earns
// them: the one star left, or a level without marks.
struct StarsInReach {
    int stars = 3;
    int moves = 0;
};
StarsInReach StarsInReachAfter(const LevelData& level, int used);

// A win in `moves` against the level's marks, for the result: "3 MOVES: ALL 3 STARS", or why a
// star was missed, "5 MOVES: 3 STARS NEED 3 OR FEWER".
std::string MarksText(const LevelData& level, int moves);

}  // namespace Tagalong
