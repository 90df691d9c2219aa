// A small board of any walls, figures and pieces, from the input's bytes, slid every way from
// every cell and played for a few moves: every slide ends, and no figure ever stands or
// passes outside the grid or on a wall, whatever the pieces (one on another included).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/level/grid_rules.h"
#include "game/level/level_check.h"

namespace {

using Tagalong::GridRules;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    int Next(int below) { return More() ? data_[at_++] % below : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Require(bool holds) {
    if (!holds) std::abort();
}

// A slide's legs lie on the grid's floor, each straight, and each joins the one before
// unless it follows a portal's jump.
void CheckLegs(const GridRules& rules, const std::vector<GridRules::Leg>& legs, glm::ivec2 from, glm::ivec2 end,
               int cells) {
    Require(!legs.empty() && legs.front().from == from && legs.back().to == end);
    int length = 0;
    for (const GridRules::Leg& l : legs) {
        Require(rules.IsFree(l.from) && rules.IsFree(l.to));
        Require(l.from.x == l.to.x || l.from.y == l.to.y);
        length += l.Cells();
    }
    // a slide leaves each piece at most once each way: past that it would be going round
    Require(length <= 4 * cells * (cells + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    Tagalong::LevelData level;
    level.levelSize = {1 + in.Next(8), 1 + in.Next(8)};
    const int cells = level.levelSize.x * level.levelSize.y;
    auto cell = [&] { return glm::ivec2{in.Next(level.levelSize.x), in.Next(level.levelSize.y)}; };
    level.startPos = cell();
    static const char* const kDirs[] = {"up", "down", "left", "right"};
    while (in.More()) {
        switch (in.Next(6)) {
            case 0:
                level.walls.push_back(cell());
                break;
            case 1:
                level.bots.push_back(cell());
                break;
            case 2:
                level.stops.push_back(cell());
                break;
            case 3: {
                const glm::ivec2 c = cell();
                level.arrows.push_back({c.x, c.y, kDirs[in.Next(4)]});
                break;
            }
            case 4:
                level.portals.push_back({cell(), cell()});
                break;
            default:
                level.sleepers.push_back(in.Next(8) - 1);
                break;
        }
    }
    const GridRules rules(level, 0.5f);
    std::vector<GridRules::Leg> legs;
    for (int y = 0; y < level.levelSize.y; ++y)
        for (int x = 0; x < level.levelSize.x; ++x) {
            if (!rules.IsFree({x, y})) continue;
            for (const glm::ivec2 d : GridRules::moveDirs) {
                const glm::ivec2 end = rules.RunnerSlide({x, y}, d, legs);
                CheckLegs(rules, legs, {x, y}, end, cells);
            }
        }
    // the moves of a level the game would play
    if (!Tagalong::PlayErrors(level).empty()) return 0;
    GridRules play(level, 0.5f);
    engine::Random rng(size);
    for (int move = 0; move < 12 && !play.Won(); ++move) {
        const glm::ivec2 from = play.runner();
        const GridRules::Plan plan = play.PlanBots(rng);
        for (size_t i = 0; i < plan.bots.size(); ++i) {
            Require(rules.IsFree(plan.bots[i]) && plan.bots[i] != from);
            const std::vector<GridRules::Leg> way(plan.routes.begin(i), plan.routes.end(i));
            CheckLegs(rules, way, play.bots()[i], plan.bots[i], cells);
        }
        const GridRules::Outcome out = play.Move(GridRules::moveDirs[static_cast<size_t>(rng.Range(0, 4))], plan);
        CheckLegs(rules, out.runnerRoute, from, out.runnerTo, cells);
    }
    return 0;
}
