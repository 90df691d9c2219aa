/*
 * Checks a level's data and turns its directions, cells and star marks into text or numbers.
 * LevelData::Check settles the grid's size first, because the limits on its lists come from the
 * cell count. A failed check throws a RecordError naming the field at fault, down to the list
 * index where a single cell is wrong.
 */
#include "game/flow/level_data.h"

#include <string>
#include <utility>

#include "engine/core/json_record.h"

namespace Tagalong {

namespace {

constexpr int kNear = LevelData::kMaxSide;  // how far off the grid a cell may lie

// Cells may lie outside the level's own grid, up to one largest side below zero and one beyond the
// largest grid. The upper bound is exclusive.
void CheckCell(glm::ivec2 c, const std::string& where) {
    if (c.x < -kNear || c.y < -kNear || c.x >= 2 * kNear || c.y >= 2 * kNear)
        throw engine::RecordError(where,
                                  "cells lie from " + std::to_string(-kNear) + " to " + std::to_string(2 * kNear - 1) +
                                      ", found " + CellText(c));
}

// Limits the count as well as the positions. Duplicates are not looked for.
void CheckCells(const std::vector<glm::ivec2>& list, const std::string& name, size_t cells) {
    if (list.size() > cells)
        throw engine::RecordError(
            name, std::to_string(list.size()) + " entries, more than the grid's " + std::to_string(cells) + " cells");
    for (size_t i = 0; i < list.size(); ++i) CheckCell(list[i], name + "[" + std::to_string(i) + "]");
}

constexpr std::pair<const char*, glm::ivec2> kDirs[] = {
    {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

}  // namespace

// Up is +y. An unknown word gives (0, 0), which no direction uses, and Check relies on that to
// refuse it.
glm::ivec2 LevelArrow::step() const {
    for (const auto& [name, d] : kDirs)
        if (dir == name) return d;
    return {0, 0};
}

// The reverse of step(). Anything but a single step along one axis, such as (1, 1) or (0, 0),
// gives an empty text.
std::string LevelArrow::DirText(glm::ivec2 step) {
    for (const auto& [name, d] : kDirs)
        if (d == step) return name;
    return "";
}

void LevelArrow::Check(const LevelArrow& arrow) {
    if (arrow.step() == glm::ivec2(0, 0))
        throw engine::RecordError("dir",
                                  "expected \"up\", \"down\", \"left\" or \"right\", found \"" + arrow.dir + "\"");
}

// True when an optional field holds nothing: an empty list or text, or a seed of 0. Other names
// give false, so a new optional field needs its own line here.
bool LevelData::Omits(const LevelData& s, std::string_view field) {
    if (field == "stops") return s.stops.empty();
    if (field == "arrows") return s.arrows.empty();
    if (field == "portals") return s.portals.empty();
    if (field == "sleepers") return s.sleepers.empty();
    if (field == "hint") return s.hint.empty();
    if (field == "seed") return s.seed == 0;
    return false;
}

void LevelData::Check(const LevelData& level) {
    const glm::ivec2 size = level.levelSize;
    if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide)
        throw engine::RecordError(
            "levelSize",
            "a level is 1 to " + std::to_string(kMaxSide) + " cells on each side, found " + CellText(size));
    CheckCell(level.startPos, "startPos");
    // Both sides are known to be at least 1 here; a negative one would turn into a huge count when
    // cast.
    const size_t cells = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    CheckCells(level.walls, "walls", cells);
    CheckCells(level.bots, "bots", cells);
    CheckCells(level.coins, "coins", cells);
    CheckCells(level.stops, "stops", cells);
    std::vector<glm::ivec2> arrows;
    // Only the cells are gathered, so that arrows pass the same check as the plain lists; their
    // directions are checked by LevelArrow::Check.
    for (const LevelArrow& a : level.arrows) arrows.push_back(a.cell());
    CheckCells(arrows, "arrows", cells);
    for (size_t i = 0; i < level.portals.size(); ++i) {
        const std::string where = "portals[" + std::to_string(i) + "]";
        CheckCell(level.portals[i].a, where + ".a");
        CheckCell(level.portals[i].b, where + ".b");
    }
    // A pair takes two cells, so a 4 by 3 grid allows 6 pairs and refuses 7.
    if (level.portals.size() * 2 > cells)
        throw engine::RecordError("portals",
                                  std::to_string(level.portals.size()) + " pairs, more than the grid's " +
                                      std::to_string(cells) + " cells hold");
    if (level.sleepers.size() > cells)
        throw engine::RecordError("sleepers",
                                  std::to_string(level.sleepers.size()) + " entries, more than the grid's " +
                                      std::to_string(cells) + " cells");
}

std::string CellText(glm::ivec2 cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Gives the best star count still possible and how many moves remain before it drops. With marks 5
// and 8, 3 moves used give {3, 2}, 5 give {2, 3} and 8 give {1, 0}. The 0 means no further drop,
// as it does for a level without exactly two marks.
StarsInReach StarsInReachAfter(const LevelData& level, int used) {
    if (level.stars.size() != 2) return {3, 0};
    if (used < level.stars[0]) return {3, level.stars[0] - used};
    if (used < level.stars[1]) return {2, level.stars[1] - used};
    return {1, 0};
}

std::string MarksText(const LevelData& level, int moves) {
    const std::string used = std::to_string(moves) + (moves == 1 ? " MOVE" : " MOVES");
    const int stars = StarsFor(level, moves);
    if (stars == 3) return used + (level.stars.size() == 2 ? ": ALL 3 STARS" : "");
    // Picks the mark for one star more: 2 stars read stars[0], 1 star reads stars[1]. With marks 5
    // and 8, a 2-star result in 7 moves reads "7 MOVES: 3 STARS NEED 5 OR FEWER".
    const int mark = level.stars[static_cast<size_t>(3 - stars - 1)];
    return used + ": " + std::to_string(stars + 1) + " STARS NEED " + std::to_string(mark) + " OR FEWER";
}

}  // namespace Tagalong
