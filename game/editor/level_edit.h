#pragma once
// The level on the editor's board and the changes made to it: tools applied to cells,
// the grid's size, the move budget and star marks, a new level, and every change undone
// and redone in steps. Each cell holds one thing at most: a wall, a bot, a coin or the
// runner, who is always there; and under a figure or a coin, one piece of the floor at most:
// a stop, an arrow or a portal's end.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/flow/level_data.h"

namespace Tagalong {

// Stop: a stop comes or goes. Arrow: an arrow pointing up comes, a tap turns it a quarter
// clockwise, and one pointing left goes. Portal: one end, then its other end; a tap on
// either end takes the pair away. Sleeper: a bot becomes a sleeper, a sleeper a bot again,
// and a floor cell gets a sleeping bot.
enum class Tool { Runner, Wall, Bot, Coin, Erase, Stop, Arrow, Portal, Sleeper };

class LevelEdit {
public:
    // The smallest side the editor makes; the largest are the portrait phone's (level_view.h).
    static constexpr int kMinSide = 2;
    static constexpr size_t kUndoSteps = 200;

    explicit LevelEdit(LevelData level);
    // The level of a new board: 5 by 7, the runner at the bottom's middle, nothing else.
    static LevelData Blank();

    const LevelData& level() const { return level_; }
    // Counts every change, undone and redone ones too: what shows the level must follow it.
    int revision() const { return revision_; }

    // A stroke: a press with a tool on a cell, drags over more cells, a release; one step
    // to undo. Walls and erasing paint along a drag (a stroke that starts on a wall takes
    // walls away); the runner and bots act on the press alone. True when the level changed.
    bool Press(Tool tool, glm::ivec2 cell);
    bool Drag(glm::ivec2 cell);
    void Release();

    // One cell more or less on the right (x) or the top (y); what falls off the grid goes
    // with it, and the runner steps inside. False, with the reason, beyond the limits.
    bool Resize(glm::ivec2 delta, std::string& why);
    // The largest budget the editor sets; far beyond the autoplayer's 200 swipes.
    static constexpr int kMaxMoves = 999;
    // The move budget (0: none) and the star marks ([three stars, two stars], or none),
    // kept within 0 to kMaxMoves, the marks 1 or more and in order. False when nothing changed.
    bool SetMarks(int moves, std::vector<int> stars);

    // A whole other level, as one step.
    void Replace(LevelData level);
    // The name and id the level is kept under, in every step of it since it replaced
    // another, or until another replaces it: undoing a change never unnames it, and a level
    // replaced (a new board) keeps its own, so a save of it never takes another's place.
    void KeepAs(const std::string& name, const std::string& id);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

private:
    bool Apply(glm::ivec2 cell);
    bool ApplyPiece(glm::ivec2 cell);
    // Takes away the wall, bot and coin on `cell`; the floor's piece stays under a figure.
    void Clear(glm::ivec2 cell);
    // Takes away the piece on `cell`: a portal's end takes its pair.
    void ClearPiece(glm::ivec2 cell);
    bool HasPiece(glm::ivec2 cell) const;
    // Keeps the bots that `keep` holds, the sleepers' marks following them.
    template <class F>
    void KeepBots(F keep);
    bool Inside(glm::ivec2 cell) const;
    // Keeps `before` as the step to undo when the level has just changed: once per stroke.
    void Changed(const LevelData& before);

    // A level as it was, and which of the levels replaced one by another it is.
    struct Step {
        LevelData level;
        int piece = 0;
    };

    LevelData level_;
    int piece_ = 0, pieces_ = 0;  // the one on the board, and how many have been
    std::vector<Step> undo_, redo_;
    int revision_ = 0;

    // the stroke in progress
    bool stroking_ = false, stepKept_ = false, erasingWalls_ = false;
    Tool tool_ = Tool::Wall;
};

}  // namespace Tagalong
