#pragma once
// How much of a level a portrait phone shows. The camera fits the view's width to the
// grid's width, a cell of margin and a cell for every three rows of depth; a 9:16 screen
// (the least tall of today's phones, 9:16 to 9:19.5) then shows 16/9 of that width in
// height, of which the bars above and below the centred grid take 2/3 (each up to a third
// of the width), leaving 10/9 of the view's width for the grid. The drawn view looks down
// 30 degrees from the vertical, so a row takes cos 30 (0.87) of a cell's width in height.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tagalong {

// Where what stands on `cell` lies in the groups the level builder lays out, whose origin is
// cell (0, 0)'s centre: the grid's x along +x, its y along +z.
constexpr glm::vec3 OnCell(glm::ivec2 cell) { return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)}; }

// The view's width in cells: "camera_distance".
constexpr int ViewCells(glm::ivec2 levelSize) { return levelSize.x + levelSize.y / 3 + 1; }

// Beyond 15 cells across, a cell on a 360 dp wide phone is under 24 dp (about 4 mm) and a
// bot, at 0.7 of a cell, hard to see.
constexpr int kMaxViewCells = 15;
constexpr float kRowHeight = 0.8660254f;
// What stands on the board rises sin 30 (half) of its height on the screen.
constexpr float kRise = 0.5f;

constexpr bool TooWide(glm::ivec2 levelSize) { return ViewCells(levelSize) > kMaxViewCells; }
constexpr bool TooDeep(glm::ivec2 levelSize) {
    return static_cast<float>(levelSize.y) * kRowHeight * 9.0f > static_cast<float>(ViewCells(levelSize)) * 10.0f;
}

}  // namespace Tagalong
