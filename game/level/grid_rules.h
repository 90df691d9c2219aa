#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "game/flow/level_data.h"

namespace Tagalong {

// The grid rules of one level, on a working copy of it: where the runner's and a bot's
// slides end, the bots' plan for a move, which bots a move catches, and the win. A plain
// class: the game, the level checker and its autoplayer all ask it, and every random draw
// comes from the generator a call is given, in the order the game has always drawn them.
class GridRules {
public:
    // Up, down, left, right: the bots draw from this table and try it backwards.
    static constexpr std::array<glm::ivec2, 4> moveDirs{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};

    // The bots' cells after one plan, and which bots found no way to move.
    struct Plan {
        std::vector<glm::ivec2> bots;
        std::vector<int> stuck;  // indices whose nine tries all failed, in list order
        // indices that stay because no slide could leave their cell: walls, the grid's edge,
        // other bots or the runner on all four sides
        std::vector<int> boxed;
    };

    // What one whole move did, as the game plays it with every figure settled before the next.
    struct Outcome {
        glm::ivec2 runnerFrom{0, 0};
        glm::ivec2 runnerTo{0, 0};
        std::vector<glm::ivec2> botsFrom;  // before the plan
        std::vector<glm::ivec2> botsTo;    // the plan, caught bots included
        std::vector<int> stuck;
        std::vector<int> caught;  // indices into botsFrom, ascending
    };

    GridRules(LevelData level, float suicideChance);

    glm::ivec2 levelSize() const { return level_.levelSize; }
    glm::ivec2 runner() const { return level_.startPos; }
    const std::vector<glm::ivec2>& bots() const { return level_.bots; }
    bool Won() const { return level_.bots.empty(); }

    bool Inside(glm::ivec2 point) const;
    // Inside the grid and not a wall; figures never make a cell un-free.
    bool IsFree(glm::ivec2 point) const;
    // Where the runner stops sliding from `src` by `delta`: at a wall or the grid's edge.
    glm::ivec2 GetMoveTarget(glm::ivec2 src, glm::ivec2 delta) const;
    // Where a bot on `src` ends sliding by `delta` when the bots stand on `bots`; draws one number.
    glm::ivec2 GetMoveTargetBot(glm::ivec2 src, glm::ivec2 delta, engine::Random& rng,
                                const std::vector<glm::ivec2>& bots) const;

    // No step from `cell` enters a free cell: walls, the edge, `bots` or the runner all round.
    bool Boxed(glm::ivec2 cell, const std::vector<glm::ivec2>& bots) const;

    // Every bot's slide for the next move, planned in list order against the cells already
    // planned; leaves the working copy as it is.
    Plan PlanBots(engine::Random& rng) const;
    // The same into a plan the caller keeps: its lists' storage serves every move.
    void PlanBots(engine::Random& rng, Plan& plan) const;
    void SetBots(const std::vector<glm::ivec2>& bots) { level_.bots = bots; }
    void SetRunner(glm::ivec2 cell) { level_.startPos = cell; }
    // Slides the runner by `dir` and returns its new cell (the old one when a wall is next to it).
    glm::ivec2 SlideRunner(glm::ivec2 dir);
    void RemoveBot(int index);

    // The indices of the bots that the runner's slide from `runnerFrom` to `runnerTo` catches
    // while each bot i slides from `from[i]` to `to[i]`: all figures start together, slide
    // straight at one speed, and a bot is caught once its centre comes within `kCatchReach`
    // of the runner's.
    static std::vector<int> Catches(glm::ivec2 runnerFrom, glm::ivec2 runnerTo, const std::vector<glm::ivec2>& from,
                                    const std::vector<glm::ivec2>& to);

    // One move as the game makes it: plan, slide, catch. The bots' new cells are kept even
    // when the runner cannot leave its cell, as the game shows them.
    Outcome Move(glm::ivec2 dir, engine::Random& rng);
    // The same with a plan drawn beforehand from this position (the one shown to the player):
    // the plan never depends on the swipe, so drawn early or at the swipe it is the same.
    Outcome Move(glm::ivec2 dir, const Plan& plan);

    // Cells a figure on `from` may cross or stand on through any sequence of slides, one flag
    // per cell (index CellIndex): slides that end only at walls and the edge (the runner; a
    // lone bot, at most), or that may end anywhere (a bot that other bots can stop).
    std::vector<bool> Reachable(glm::ivec2 from, bool stopAnywhere) const;
    int CellIndex(glm::ivec2 point) const { return point.y * level_.levelSize.x + point.x; }

    // The runner's trigger (radius 0.45 at scale 1.2) plus a bot's collider (0.3 at 0.7).
    // Figures on the grid only ever pass at 0, 1/sqrt(2) or a whole cell or more apart, so any
    // reach between 0.71 and 1 catches the same bots.
    static constexpr double kCatchReach = 0.75;

private:
    LevelData level_;
    float suicideChance_;
    std::vector<std::uint8_t> walls_;  // one flag per cell: a checked level has at most 64 x 64
};

}  // namespace Tagalong
