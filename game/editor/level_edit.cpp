/*
 * Holds the level being edited and turns strokes, resizes, mark changes and whole replacements
 * into steps that can be undone. Each editing path copies the level first, mutates it in place,
 * then hands the copy to Changed, which counts a revision and keeps the copy as an undo step. Drag
 * does nothing unless Press has opened a stroke, and all edits of one stroke share a step.
 * Sleepers are stored as indexes into the bot list, so removing bots has to renumber them.
 */
#include "game/editor/level_edit.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/level/level_check.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

// Drops every copy of the cell, so duplicates in a level that was handed in go together; the other
// cells keep their order.
void Remove(std::vector<glm::ivec2>& cells, glm::ivec2 cell) {
    cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
}
bool Holds(const std::vector<glm::ivec2>& cells, glm::ivec2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
bool Fits(glm::ivec2 size) {
    return size.x <= kMaxLevelSide && size.y <= kMaxLevelSide && !TooWide(size) && !TooDeep(size);
}

}  // namespace

LevelEdit::LevelEdit(LevelData level) : level_(std::move(level)) {}

LevelData LevelEdit::Blank() {
    LevelData level;
    level.levelSize = {5, 7};
    level.startPos = {2, 0};
    return level;
}

bool LevelEdit::Inside(glm::ivec2 c) const {
    return c.x >= 0 && c.y >= 0 && c.x < level_.levelSize.x && c.y < level_.levelSize.y;
}

// Rebuilds both lists in one pass, because a sleeper is an index into bots and dropping a bot
// shifts those after it. With bots A, B, C and sleepers {2}, dropping A leaves B, C and sleepers
// {1}. Code that removes bots must go through here, or the marks end up on the wrong bots.
template <class F>
void LevelEdit::KeepBots(F keep) {
    std::vector<glm::ivec2> bots;
    std::vector<int> sleepers;
    for (size_t i = 0; i < level_.bots.size(); ++i) {
        if (!keep(level_.bots[i])) continue;
        if (std::find(level_.sleepers.begin(), level_.sleepers.end(), static_cast<int>(i)) != level_.sleepers.end())
            sleepers.push_back(static_cast<int>(bots.size()));
        // Pushed after the sleeper check, so that bots.size() above is still the index this bot is
        // about to get.
        bots.push_back(level_.bots[i]);
    }
    level_.bots = std::move(bots);
    level_.sleepers = std::move(sleepers);
}

void LevelEdit::Clear(glm::ivec2 cell) {
    Remove(level_.walls, cell);
    KeepBots([cell](glm::ivec2 b) { return b != cell; });
    Remove(level_.coins, cell);
}

bool LevelEdit::HasPiece(glm::ivec2 cell) const {
    return Holds(level_.stops, cell) ||
        std::any_of(level_.arrows.begin(), level_.arrows.end(),
                    [cell](const LevelArrow& a) { return a.cell() == cell; }) ||
        std::any_of(level_.portals.begin(), level_.portals.end(),
                    [cell](const LevelPortal& p) { return p.a == cell || p.b == cell; });
}

void LevelEdit::ClearPiece(glm::ivec2 cell) {
    Remove(level_.stops, cell);
    auto& arrows = level_.arrows;
    arrows.erase(std::remove_if(arrows.begin(), arrows.end(), [cell](const LevelArrow& a) { return a.cell() == cell; }),
                 arrows.end());
    auto& portals = level_.portals;
    portals.erase(std::remove_if(portals.begin(), portals.end(),
                                 [cell](const LevelPortal& p) { return p.a == cell || p.b == cell; }),
                  portals.end());
}

// Call this after the level has been changed, with the copy taken before. The revision rises even
// when no step is added, so each cell painted in a drag is still noticed.
void LevelEdit::Changed(const LevelData& before) {
    ++revision_;
    // Later changes of a stroke add no step: the first one already holds the level from before the
    // stroke, and has already emptied redo_.
    if (stroking_ && stepKept_) return;
    stepKept_ = stroking_;
    undo_.push_back({before, piece_});
    // Past kUndoSteps the oldest step is forgotten.
    if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

// A case that refuses must return before it touches the level, since a false return keeps no undo
// step and counts no revision.
bool LevelEdit::Apply(glm::ivec2 cell) {
    if (!Inside(cell)) return false;
    const bool runner = cell == level_.startPos;
    // These are read before the switch because Clear empties the cell; the bot and coin cases need
    // to know what was there to tell a second tap from a first.
    const bool wall = Holds(level_.walls, cell);
    const bool bot = Holds(level_.bots, cell);
    const bool coin = Holds(level_.coins, cell);
    const LevelData before = level_;
    switch (tool_) {
        case Tool::Runner:
            if (runner) return false;
            Clear(cell);
            level_.startPos = cell;
            break;
        case Tool::Wall:
            // A painting stroke skips cells that are walls already, and an erasing stroke skips
            // cells that are not, so dragging back over a cell does not flip it.
            if (runner || wall != erasingWalls_) return false;
            Clear(cell);
            if (!erasingWalls_) {
                ClearPiece(cell);
                level_.walls.push_back(cell);
            }
            break;
        case Tool::Bot:
            if (runner) return false;
            Clear(cell);
            if (!bot) level_.bots.push_back(cell);  // a bot tapped again goes
            break;
        case Tool::Coin:
            if (runner) return false;
            Clear(cell);
            if (!coin) level_.coins.push_back(cell);  // a coin tapped again goes
            break;
        case Tool::Erase:
            // On the runner's cell this can still take the floor piece away; the runner stays, as
            // neither clearing method touches startPos.
            if (!wall && !bot && !coin && !HasPiece(cell)) return false;
            Clear(cell);
            ClearPiece(cell);
            break;
        case Tool::Stop:
        case Tool::Arrow:
        case Tool::Portal:
        case Tool::Sleeper:
            if (!ApplyPiece(cell)) return false;
            break;
    }
    Changed(before);
    return true;
}

bool LevelEdit::ApplyPiece(glm::ivec2 cell) {
    auto arrow = std::find_if(level_.arrows.begin(), level_.arrows.end(),
                              [cell](const LevelArrow& a) { return a.cell() == cell; });
    auto portal = std::find_if(level_.portals.begin(), level_.portals.end(),
                               [cell](const LevelPortal& p) { return p.a == cell || p.b == cell; });
    // a piece lies on the floor: it takes a wall's place, and another piece's
    auto lay = [&] {
        // Only the wall goes, not a bot or coin, which may stand on a piece. If the cell held a
        // portal's end, ClearPiece takes the far end too.
        Remove(level_.walls, cell);
        ClearPiece(cell);
    };
    switch (tool_) {
        case Tool::Stop:
            if (Holds(level_.stops, cell)) {
                Remove(level_.stops, cell);
            } else {
                lay();
                level_.stops.push_back(cell);
            }
            return true;
        case Tool::Arrow:
            if (arrow == level_.arrows.end()) {
                lay();
                level_.arrows.push_back({cell.x, cell.y, "up"});
            } else if (arrow->dir == "left") {
                level_.arrows.erase(arrow);
            } else {
                // a quarter clockwise: up, right, down, left
                const glm::ivec2 d = arrow->step();
                // Taking (y, -x) turns (0, 1) into (1, 0), then (0, -1), then (-1, 0).
                arrow->dir = LevelArrow::DirText({d.y, -d.x});
            }
            return true;
        case Tool::Portal: {
            if (portal != level_.portals.end()) {
                level_.portals.erase(portal);
                return true;
            }
            lay();
            // a portal with one end yet waits for its other
            auto open = std::find_if(level_.portals.begin(), level_.portals.end(),
                                     [](const LevelPortal& p) { return p.a == p.b; });
            if (open != level_.portals.end())
                open->b = cell;
            else
                level_.portals.push_back({cell, cell});
            return true;
        }
        case Tool::Sleeper: {
            if (cell == level_.startPos) return false;
            auto bot = std::find(level_.bots.begin(), level_.bots.end(), cell);
            if (bot == level_.bots.end()) {
                Clear(cell);
                level_.bots.push_back(cell);
                // push_back may move the list's storage, so the iterator is taken afresh before
                // the index is worked out.
                bot = level_.bots.end() - 1;
            }
            const int index = static_cast<int>(bot - level_.bots.begin());
            auto mark = std::find(level_.sleepers.begin(), level_.sleepers.end(), index);
            if (mark != level_.sleepers.end())
                level_.sleepers.erase(mark);
            else
                level_.sleepers.push_back(index);
            return true;
        }
        default:
            return false;
    }
}

bool LevelEdit::Press(Tool tool, glm::ivec2 cell) {
    stroking_ = true;
    stepKept_ = false;
    tool_ = tool;
    // Decided once from the pressed cell and held for the whole stroke. It has to be set before
    // Apply, which reads it.
    erasingWalls_ = tool == Tool::Wall && Holds(level_.walls, cell);
    return Apply(cell);
}

// Uses the tool given to Press, so picking another one mid-stroke has no effect until the next
// press. A press that was refused still opens the stroke, and the drag can then make its first
// change.
bool LevelEdit::Drag(glm::ivec2 cell) {
    if (!stroking_ || (tool_ != Tool::Wall && tool_ != Tool::Erase)) return false;
    return Apply(cell);
}

void LevelEdit::Release() { stroking_ = false; }

bool LevelEdit::Resize(glm::ivec2 delta, std::string& why) {
    const glm::ivec2 size = level_.levelSize + delta;
    // True for any change of x, a narrowing too; it picks which side to check and name.
    const bool wider = delta.x != 0;
    if ((wider ? size.x : size.y) < kMinSide) {
        why = std::string(wider ? "width" : "depth") + " is at least " + std::to_string(kMinSide);
        return false;
    }
    // a smaller grid is always taken, so that one from a file beyond the limits comes within them
    if (delta.x + delta.y > 0 && !Fits(size)) {
        why = "a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " grid does not fit a phone held upright";
        return false;
    }
    const LevelData before = level_;
    // Set before the filtering, because Inside reads the new size from level_.
    level_.levelSize = size;
    auto outside = [this](glm::ivec2 c) { return !Inside(c); };
    level_.walls.erase(std::remove_if(level_.walls.begin(), level_.walls.end(), outside), level_.walls.end());
    KeepBots([this](glm::ivec2 b) { return Inside(b); });
    level_.coins.erase(std::remove_if(level_.coins.begin(), level_.coins.end(), outside), level_.coins.end());
    level_.stops.erase(std::remove_if(level_.stops.begin(), level_.stops.end(), outside), level_.stops.end());
    auto& arrows = level_.arrows;
    arrows.erase(std::remove_if(arrows.begin(), arrows.end(), [&](const LevelArrow& a) { return outside(a.cell()); }),
                 arrows.end());
    auto& portals = level_.portals;
    portals.erase(std::remove_if(portals.begin(), portals.end(),
                                 [&](const LevelPortal& p) { return outside(p.a) || outside(p.b); }),
                  portals.end());
    if (!Inside(level_.startPos)) {
        // Going from 5x7 to 4x7 with the runner at (4, 3), the limit is (3, 6) and the runner
        // lands on (3, 3). A wall, bot or coin there gives way.
        level_.startPos = glm::min(level_.startPos, size - 1);
        Clear(level_.startPos);
    }
    // Ended before Changed, so that the resize gets a step of its own rather than joining an open
    // stroke.
    stroking_ = false;
    Changed(before);
    return true;
}

bool LevelEdit::SetMarks(int moves, std::vector<int> stars) {
    moves = std::clamp(moves, 0, kMaxMoves);
    if (stars.size() == 2) {
        stars[0] = std::clamp(stars[0], 1, kMaxMoves);
        // The first mark is clamped beforehand as it is the lower bound here: {5, 3} becomes {5,
        // 5}.
        stars[1] = std::clamp(stars[1], stars[0], kMaxMoves);
    } else {
        stars.clear();
    }
    // Compared after clamping, so lowering a budget of 0 to -1 comes back to 0 and leaves no empty
    // step.
    if (moves == level_.moves && stars == level_.stars) return false;
    const LevelData before = level_;
    level_.moves = moves;
    level_.stars = std::move(stars);
    stroking_ = false;
    Changed(before);
    return true;
}

void LevelEdit::Replace(LevelData level) {
    const LevelData before = level_;
    level_ = std::move(level);
    stroking_ = false;
    Changed(before);
    // Must follow Changed, which files the old level under the old number. Numbers are not reused,
    // so KeepAs can tell the steps of one level from another's.
    piece_ = ++pieces_;
}

// Adds no step and counts no revision, so a caller that shows the name has to refresh it itself.
void LevelEdit::KeepAs(const std::string& name, const std::string& id) {
    level_.name = name;
    level_.id = id;
    for (std::vector<Step>* steps : {&undo_, &redo_})
        for (Step& step : *steps)
            if (step.piece == piece_) {
                step.level.name = name;
                step.level.id = id;
            }
}

bool LevelEdit::Undo() {
    if (undo_.empty()) return false;
    // The current level goes to redo_ directly, not through Changed, which would empty redo_.
    redo_.push_back({std::move(level_), piece_});
    level_ = std::move(undo_.back().level);
    piece_ = undo_.back().piece;
    undo_.pop_back();
    stroking_ = false;
    // Counts up on an undo as well, so a viewer comparing revisions sees a new number.
    ++revision_;
    return true;
}

bool LevelEdit::Redo() {
    if (redo_.empty()) return false;
    // No trimming is needed: undo and redo only pass steps between the two lists, and their total
    // was within the limit.
    undo_.push_back({std::move(level_), piece_});
    level_ = std::move(redo_.back().level);
    piece_ = redo_.back().piece;
    redo_.pop_back();
    stroking_ = false;
    ++revision_;
    return true;
}

}  // namespace Tagalong
