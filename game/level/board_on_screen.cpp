/*
 * Turns a screen point into the board cell it means, and a cell into a screen point that means it,
 * for a tilted view in which walls have height. A grid of wall flags is built once from the level
 * and never changes afterwards. Both directions work in cell units relative to the centre of cell
 * (0, 0), with grid y running along world z, and share the wall height, so their answers agree.
 */
#include "game/level/board_on_screen.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/flow/level_data.h"
#include "game/level/level_builder.h"

namespace Tagalong {

namespace {

// Floors instead of casting alone, since a cast cuts towards zero: -0.9 must give -1, not 0, or a
// press beside the board would land in its first column.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
// How far along z the line of sight runs while it drops one wall's height.
float WallShadow() { return kWallHeight * std::tan(glm::radians(engine::Camera::kViewTiltDegrees)); }

}  // namespace

BoardOnScreen::BoardOnScreen(const LevelData& level, glm::vec3 origin)
    : size_(glm::max(level.levelSize, glm::ivec2(0))),
      origin_(origin),
      walls_(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y), false) {
    // A wall outside the grid is dropped, as its index could land on another cell or past the end.
    for (const glm::ivec2& w : level.walls)
        if (Inside(w)) walls_[Index(w)] = true;
}

std::optional<BoardOnScreen> BoardOnScreen::Played(engine::Engine& engine) {
    for (engine::SceneObject* root : engine.roots())
        for (LevelBuilder* b : root->GetComponentsInChildren<LevelBuilder>()) {
            if (!b->data || b->object().destroyed()) continue;
            // The builder stands at the board's middle: for a 5x4 level, cell (0, 0) lies 2 along
            // x and 1.5 along z before it.
            const glm::vec2 c = glm::vec2(b->data->levelSize - 1) * 0.5f;
            return BoardOnScreen(*b->data, b->transform().position() - glm::vec3(c.x, 0.0f, c.y));
        }
    return std::nullopt;
}

bool BoardOnScreen::Inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < size_.x && c.y < size_.y; }

bool BoardOnScreen::IsWall(glm::ivec2 c) const { return Inside(c) && walls_[Index(c)]; }

size_t BoardOnScreen::Index(glm::ivec2 c) const {
    return static_cast<size_t>(c.y) * static_cast<size_t>(size_.x) + static_cast<size_t>(c.x);
}

std::optional<glm::ivec2> BoardOnScreen::Pick(const engine::Camera& camera, glm::vec2 screen) const {
    const glm::vec3 floor = camera.ScreenToWorldAtHeight(screen, 0.0f) - origin_;
    const glm::vec3 top = camera.ScreenToWorldAtHeight(screen, kWallHeight) - origin_;
    // One column serves both heights, so the sight line is taken to run along z only.
    const int x = Round(floor.x);
    // from the wall tops' height down to the floor, the first wall the sight line enters
    for (int y = Round(top.z); y < Round(floor.z); ++y)
        if (IsWall({x, y})) return glm::ivec2(x, y);
    const glm::ivec2 cell{x, Round(floor.z)};
    if (!Inside(cell)) return std::nullopt;
    return cell;
}

std::optional<glm::vec2> BoardOnScreen::Aim(const engine::Camera& camera, glm::ivec2 cell, std::string& why) const {
    if (!Inside(cell)) {
        why = "cell " + CellText(cell) + " is outside the " + std::to_string(size_.x) + "x" + std::to_string(size_.y) +
            " grid";
        return std::nullopt;
    }
    glm::vec3 at{static_cast<float>(cell.x), kWallHeight, static_cast<float>(cell.y)};
    if (!IsWall(cell)) {
        // the floor from the far edge back to where the walls in front stop hiding it
        float from = static_cast<float>(cell.y) - 0.5f;
        // Nearer walls reach furthest, so the walk ends once no shadow can pass `from`. With a
        // shadow of 0.35, a wall on row 2 leaves row 3 visible from 2.85 to 3.5, aimed at 3.175.
        for (int y = cell.y - 1; static_cast<float>(y) + 0.5f + WallShadow() > from; --y)
            if (IsWall({cell.x, y})) from = std::max(from, static_cast<float>(y) + 0.5f + WallShadow());
        const float to = static_cast<float>(cell.y) + 0.5f;
        if (from >= to) {
            why = "cell " + CellText(cell) + " is hidden behind a wall";
            return std::nullopt;
        }
        at = {static_cast<float>(cell.x), 0.0f,
              from > static_cast<float>(cell.y) - 0.5f ? (from + to) * 0.5f : static_cast<float>(cell.y)};
    }
    const glm::vec2 p = camera.WorldToScreen(origin_ + at);
    const engine::Screen& s = camera.engine().screen;
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(s.width) || p.y >= static_cast<float>(s.height)) {
        why = "cell " + CellText(cell) + " is off the screen";
        return std::nullopt;
    }
    return p;
}

}  // namespace Tagalong
