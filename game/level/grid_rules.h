#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "game/flow/level_data.h"

namespace Tagalong {

// The grid rules of one level, on a working copy of it: where the runner's and a bot's
// slides end and the way they take across the board's pieces, the bots' plan for a move,
// which bots a move catches, and the win. A plain class: the game, the level checker and
// its autoplayer all ask it, and every random draw comes from the generator a call is
// given, in the order the game has always drawn them.
class GridRules {
public:
    // Up, down, left, right: the bots draw from this table and try it backwards.
    static constexpr std::array<glm::ivec2, 4> moveDirs{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};

    // One straight stretch of a slide, one cell per unit of time. A slide is a run of legs one
    // after another; a leg that starts elsewhere than the one before ended follows a portal's
    // jump, which takes no time. A figure that stays has one leg that goes nowhere.
    struct Leg {
        glm::ivec2 from{0, 0};
        glm::ivec2 to{0, 0};
        int Cells() const;
        friend bool operator==(const Leg&, const Leg&) = default;
    };

    // The slides of several figures: figure i's legs are legs[first[i]] up to legs[first[i + 1]].
    struct Routes {
        std::vector<Leg> legs;
        std::vector<int> first{0};

        size_t size() const { return first.size() - 1; }
        const Leg* begin(size_t i) const { return legs.data() + first[i]; }
        const Leg* end(size_t i) const { return legs.data() + first[i + 1]; }
        // The cells figure i's slide takes, portal jumps counting none.
        int Cells(size_t i) const;
        void Clear();
        void Close() { first.push_back(static_cast<int>(legs.size())); }
    };

    // The bots' cells after one plan, which bots found no way to move, and every bot's way there.
    struct Plan {
        std::vector<glm::ivec2> bots;
        std::vector<int> stuck;   // indices whose nine tries all failed, in list order
        std::vector<int> asleep;  // indices of sleepers that skip this move
        // indices that stay because no slide could leave their cell: walls, the grid's edge,
        // other bots or the runner on all four sides
        std::vector<int> boxed;
        Routes routes;  // in the bots' order
    };

    // What one whole move did, as the game plays it with every figure settled before the next.
    struct Outcome {
        glm::ivec2 runnerFrom{0, 0};
        glm::ivec2 runnerTo{0, 0};
        std::vector<Leg> runnerRoute;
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
    // Moves made so far: a sleeper sleeps through the first move and every second one after.
    int movesMade() const { return moves_; }
    // Bot `index` sleeps through the coming move.
    bool Asleep(size_t index) const { return sleeper_[index] != 0 && moves_ % 2 == 0; }

    bool Inside(glm::ivec2 point) const {
        return point.x >= 0 && point.y >= 0 && point.x < level_.levelSize.x && point.y < level_.levelSize.y;
    }
    // Inside the grid and not a wall; figures never make a cell un-free.
    bool IsFree(glm::ivec2 point) const {
        return Inside(point) && cells_[static_cast<size_t>(CellIndex(point))] != kWall;
    }
    // Where the runner stops sliding from `src` by `delta`: at a wall, the grid's edge or a stop.
    glm::ivec2 GetMoveTarget(glm::ivec2 src, glm::ivec2 delta) const;
    // The same, with the legs of the way it takes put in `legs`.
    glm::ivec2 RunnerSlide(glm::ivec2 src, glm::ivec2 delta, std::vector<Leg>& legs) const;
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
    void SetRunner(glm::ivec2 cell) { level_.startPos = cell; }
    // The figures of `other`, a copy of these rules: the runner, the bots and the moves made.
    void SetFigures(const GridRules& other);
    // The bots go where `plan` puts them, and the move is counted.
    void TakePlan(const Plan& plan);
    // Slides the runner by `dir` and returns its new cell (the old one when a wall is next to it).
    glm::ivec2 SlideRunner(glm::ivec2 dir, std::vector<Leg>& legs);
    void RemoveBot(int index);

    // The indices of the bots whose slides (`bots`, each starting on its figure's cell) the
    // runner's slide along `runner` catches: all figures start together and slide at one
    // speed, and a bot is caught once its centre comes within `kCatchReach` of the runner's.
    static std::vector<int> Catches(const std::vector<Leg>& runner, const Routes& bots);

    // One move as the game makes it: plan, slide, catch. The bots' new cells are kept even
    // when the runner cannot leave its cell, as the game shows them.
    Outcome Move(glm::ivec2 dir, engine::Random& rng);
    // The same with a plan drawn beforehand from this position (the one shown to the player):
    // the plan never depends on the swipe, so drawn early or at the swipe it is the same.
    Outcome Move(glm::ivec2 dir, const Plan& plan);

    // Cells a figure on `from` may cross or stand on through any sequence of slides, one flag
    // per cell (index CellIndex): slides that end only where the runner's end (the runner; a
    // lone bot, at most), or that may end anywhere (a bot that other bots can stop).
    std::vector<bool> Reachable(glm::ivec2 from, bool stopAnywhere) const;
    int CellIndex(glm::ivec2 point) const { return point.y * level_.levelSize.x + point.x; }

    // The runner's trigger (radius 0.45 at scale 1.2) plus a bot's collider (0.3 at 0.7).
    // Figures on the grid only ever pass at 0, 1/sqrt(2) or a whole cell or more apart, so any
    // reach between 0.71 and 1 catches the same bots.
    static constexpr double kCatchReach = 0.75;

private:
    enum Cell : std::uint8_t { kFloor, kWall, kStop, kArrow, kPortal };

    // Follows one slide across the pieces: an arrow turns it, a portal passes it to its other
    // end, a stop ends it, and one that would go round for ever ends on the piece where its
    // round would begin again. For a bot, `bots` stand in its way and a slide into the runner's
    // cell is not made at all. Appends its legs to `legs` when given.
    // None for a refused slide.
    std::optional<glm::ivec2> Follow(glm::ivec2 src, glm::ivec2 delta, const std::vector<glm::ivec2>* bots,
                                     std::vector<Leg>* legs) const;
    // The slides of a board without pieces: straight to a wall or the edge, or for a bot also
    // to a bot; none for a bot's slide into the runner's cell.
    glm::ivec2 Straight(glm::ivec2 src, glm::ivec2 delta) const {
        while (IsFree(src + delta)) src += delta;
        return src;
    }
    std::optional<glm::ivec2> StraightBot(glm::ivec2 src, glm::ivec2 delta, const std::vector<glm::ivec2>& bots) const;
    // Marks that the slide being followed leaves piece `cell` along `dir`; false when it already has.
    bool FirstTime(int cell, int dir) const;

    LevelData level_;
    float suicideChance_;
    std::vector<std::uint8_t> cells_;    // a Cell per cell: a checked level has at most 64 x 64
    std::vector<int> links_;             // per cell: an arrow's direction, a portal's other end; only with pieces
    bool pieces_ = false;                // stops, arrows or portals lie on the board
    std::vector<std::uint8_t> sleeper_;  // beside the bots: each one sleeps every second move
    int moves_ = 0;
    mutable std::vector<int> passed_;  // the pieces the slide being followed has left, and which way
};

}  // namespace Tagalong
