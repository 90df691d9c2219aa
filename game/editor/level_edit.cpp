#include "game/editor/level_edit.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/level/level_check.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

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

void LevelEdit::Clear(glm::ivec2 cell) {
    Remove(level_.walls, cell);
    Remove(level_.bots, cell);
    Remove(level_.coins, cell);
}

void LevelEdit::Changed(const LevelData& before) {
    ++revision_;
    if (stroking_ && stepKept_) return;
    stepKept_ = stroking_;
    undo_.push_back({before, piece_});
    if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

bool LevelEdit::Apply(glm::ivec2 cell) {
    if (!Inside(cell)) return false;
    const bool runner = cell == level_.startPos;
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
            if (runner || wall != erasingWalls_) return false;
            Clear(cell);
            if (!erasingWalls_) level_.walls.push_back(cell);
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
            if (!wall && !bot && !coin) return false;
            Clear(cell);
            break;
    }
    Changed(before);
    return true;
}

bool LevelEdit::Press(Tool tool, glm::ivec2 cell) {
    stroking_ = true;
    stepKept_ = false;
    tool_ = tool;
    erasingWalls_ = tool == Tool::Wall && Holds(level_.walls, cell);
    return Apply(cell);
}

bool LevelEdit::Drag(glm::ivec2 cell) {
    if (!stroking_ || (tool_ != Tool::Wall && tool_ != Tool::Erase)) return false;
    return Apply(cell);
}

void LevelEdit::Release() { stroking_ = false; }

bool LevelEdit::Resize(glm::ivec2 delta, std::string& why) {
    const glm::ivec2 size = level_.levelSize + delta;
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
    level_.levelSize = size;
    auto outside = [this](glm::ivec2 c) { return !Inside(c); };
    level_.walls.erase(std::remove_if(level_.walls.begin(), level_.walls.end(), outside), level_.walls.end());
    level_.bots.erase(std::remove_if(level_.bots.begin(), level_.bots.end(), outside), level_.bots.end());
    level_.coins.erase(std::remove_if(level_.coins.begin(), level_.coins.end(), outside), level_.coins.end());
    if (!Inside(level_.startPos)) {
        level_.startPos = glm::min(level_.startPos, size - 1);
        Clear(level_.startPos);
    }
    stroking_ = false;
    Changed(before);
    return true;
}

bool LevelEdit::SetMarks(int moves, std::vector<int> stars) {
    moves = std::clamp(moves, 0, kMaxMoves);
    if (stars.size() == 2) {
        stars[0] = std::clamp(stars[0], 1, kMaxMoves);
        stars[1] = std::clamp(stars[1], stars[0], kMaxMoves);
    } else {
        stars.clear();
    }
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
    piece_ = ++pieces_;
}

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
    redo_.push_back({std::move(level_), piece_});
    level_ = std::move(undo_.back().level);
    piece_ = undo_.back().piece;
    undo_.pop_back();
    stroking_ = false;
    ++revision_;
    return true;
}

bool LevelEdit::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back({std::move(level_), piece_});
    level_ = std::move(redo_.back().level);
    piece_ = redo_.back().piece;
    redo_.pop_back();
    stroking_ = false;
    ++revision_;
    return true;
}

}  // namespace Tagalong
