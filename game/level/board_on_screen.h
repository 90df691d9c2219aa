#pragma once
// Where a level's cells are drawn, for a finger that means one. The view is tilted, so a
// wall hides the floor just behind it and shows its own top above its cell: a tap picks
// the first wall the line of sight through it meets, else the floor cell under it; and,
// back, a cell's aim is a point of it that such a tap picks.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/flow/level_data.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace Tagalong {

// The top of the Wall template's block (templates/Wall.json): a cell wide, lower than a cell,
// so the figures behind walls stay in sight.
constexpr float kWallHeight = 0.6f;

class BoardOnScreen {
public:
    // `level`'s grid with the centre of cell (0, 0) at `origin`, on the floor.
    BoardOnScreen(const LevelData& level, glm::vec3 origin);
    // The grid the level builder of the scene plays, or none before it has chosen a level.
    static std::optional<BoardOnScreen> Played(engine::Engine& engine);

    glm::ivec2 size() const { return size_; }
    bool IsWall(glm::ivec2 cell) const;

    // The cell a press at `screen` (pixels, origin bottom-left) means, or none off the grid.
    std::optional<glm::ivec2> Pick(const engine::Camera& camera, glm::vec2 screen) const;
    // A screen point (pixels, origin bottom-left) that picks `cell`; none, with the reason
    // in `why`, when the cell is off the grid, hidden or off the screen.
    std::optional<glm::vec2> Aim(const engine::Camera& camera, glm::ivec2 cell, std::string& why) const;

private:
    bool Inside(glm::ivec2 cell) const;
    size_t Index(glm::ivec2 cell) const;  // of a cell inside

    glm::ivec2 size_;
    glm::vec3 origin_;
    std::vector<bool> walls_;
};

}  // namespace Tagalong
