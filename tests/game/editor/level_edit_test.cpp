/*
 * Drives the level editor's edits and compares the resulting board as text. A test builds a
 * LevelEdit from a drawn grid or a bare LevelData, presses, drags and releases tools on its cells
 * or asks for a resize, new marks or another board, then reads level() back. Rows draws walls,
 * coins, bots and the runner, while Pieces lists the stops, arrows, portals and sleeping bots that
 * the drawing cannot tell apart. Return values, undo and redo are checked beside the board,
 * because a refused edit has to leave both the level and its history as they were.
 */
#include "game/editor/level_edit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::LevelEdit;
using Tagalong::Tool;

// The level as rows from the top, as the level tests draw them ('R' runner, '#' wall, '0'… bots, '$' coins).
std::vector<std::string> Rows(const Tagalong::LevelData& level) {
    // Everything starts as floor, so what has no mark of its own here, such as a stop or an arrow,
    // shows as '.'.
    std::vector<std::string> rows(static_cast<size_t>(level.levelSize.y),
                                  std::string(static_cast<size_t>(level.levelSize.x), '.'));
    // Level cells count y up from the bottom while the rows run down from the top, so y is
    // flipped: on a grid two high, cell (2, 1) is rows[0][2] and cell (2, 0) is rows[1][2]. The
    // cell must lie on the grid.
    auto at = [&](glm::ivec2 c) -> char& {
        return rows[static_cast<size_t>(level.levelSize.y - 1 - c.y)][static_cast<size_t>(c.x)];
    };
    // Later marks cover earlier ones on a shared cell, and the runner is drawn last of all.
    for (auto w : level.walls) at(w) = '#';
    for (auto c : level.coins) at(c) = '$';
    // The digit is the bot's place in the list, so a drawing shows the order of the bots too: once
    // bot 0 is erased, the one after it is drawn as '0'. Single digits reach as far as ten bots.
    for (size_t i = 0; i < level.bots.size(); ++i) at(level.bots[i]) = static_cast<char>('0' + i);
    at(level.startPos) = 'R';
    return rows;
}

// One press per case on the same small board. The runner's cell refuses the other tools, and a
// tool tapped on its own kind takes that away again, except for the runner.
TEST(LevelEdit, EachToolOnEachKindOfCell) {
    struct Case {
        const char* what;
        Tool tool;
        // Counted from the bottom left, unlike the drawings: {0, 1} is the '#' at the start of the
        // first row, {2, 0} the '$' at the end of the second.
        glm::ivec2 cell;
        std::vector<std::string> after;
        // Stands both for what Press returns and for whether a step to undo is left behind.
        bool changed;
    };
    // before:  "#.0"
    //          "R.$"
    const std::vector<Case> cases{
        {"the runner moves, and takes the cell over", Tool::Runner, {0, 1}, {"R.0", "..$"}, true},
        {"the runner onto itself", Tool::Runner, {0, 0}, {"#.0", "R.$"}, false},
        {"a wall on the floor", Tool::Wall, {1, 0}, {"#.0", "R#$"}, true},
        {"a wall replaces a bot", Tool::Wall, {2, 1}, {"#.#", "R.$"}, true},
        {"a wall tapped again goes", Tool::Wall, {0, 1}, {"..0", "R.$"}, true},
        {"no wall on the runner", Tool::Wall, {0, 0}, {"#.0", "R.$"}, false},
        {"a bot on the floor comes last", Tool::Bot, {1, 0}, {"#.0", "R1$"}, true},
        {"a bot replaces a wall", Tool::Bot, {0, 1}, {"1.0", "R.$"}, true},
        {"a bot tapped again goes", Tool::Bot, {2, 1}, {"#..", "R.$"}, true},
        {"no bot on the runner", Tool::Bot, {0, 0}, {"#.0", "R.$"}, false},
        {"erasing a wall", Tool::Erase, {0, 1}, {"..0", "R.$"}, true},
        {"erasing the floor", Tool::Erase, {1, 1}, {"#.0", "R.$"}, false},
        {"the runner is never erased", Tool::Erase, {0, 0}, {"#.0", "R.$"}, false},
        {"off the grid", Tool::Wall, {3, 0}, {"#.0", "R.$"}, false},
        {"a coin on the floor", Tool::Coin, {1, 1}, {"#$0", "R.$"}, true},
        {"a coin tapped again goes", Tool::Coin, {2, 0}, {"#.0", "R.."}, true},
        {"a coin replaces a bot", Tool::Coin, {2, 1}, {"#.$", "R.$"}, true},
        {"no coin on the runner", Tool::Coin, {0, 0}, {"#.0", "R.$"}, false},
        {"a bot replaces a coin", Tool::Bot, {2, 0}, {"#.0", "R.1"}, true},
        {"erasing a coin", Tool::Erase, {2, 0}, {"#.0", "R.."}, true},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, so CanUndo below can speak of this one press alone.
        LevelEdit edit(level_test::Grid({"#.0", "R.$"}));
        EXPECT_EQ(edit.Press(c.tool, c.cell), c.changed) << c.what;
        // The stroke is ended before the board and the history are read.
        edit.Release();
        EXPECT_EQ(Rows(edit.level()), c.after) << c.what;
        // A refused press must not leave an empty step, or the player's next undo would seem to do
        // nothing.
        EXPECT_EQ(edit.CanUndo(), c.changed) << c.what;
    }
}

// The pieces and the sleepers' marks, as text: "stop (1, 0); arrow (2, 0) up; portal (0, 1)
// (2, 1); sleeper 0".
std::string Pieces(const Tagalong::LevelData& level) {
    // The kinds come in a fixed order, whatever the order of the taps; within a kind the level's
    // own list order is kept, which is why a stop tapped at (2, 1) is named before a later one at
    // (0, 0).
    std::string out;
    auto add = [&](const std::string& piece) { out += (out.empty() ? "" : "; ") + piece; };
    for (auto c : level.stops) add("stop " + Tagalong::CellText(c));
    for (const auto& a : level.arrows) add("arrow " + Tagalong::CellText(a.cell()) + " " + a.dir);
    // A portal waiting for its other end has both ends on one cell, so it prints that cell twice:
    // "portal (1, 0) (1, 0)".
    for (const auto& p : level.portals) add("portal " + Tagalong::CellText(p.a) + " " + Tagalong::CellText(p.b));
    // A sleeper is stored as an index into the bots, not as a cell, so the number has to be read
    // together with the digits that Rows draws.
    for (int i : level.sleepers) add("sleeper " + std::to_string(i));
    return out;
}

// Taps are given as sequences because the result depends on what earlier taps left: an arrow goes
// up, right, down, left and then away, so three taps show "down" and five show nothing.
TEST(LevelEdit, EachPieceToolPlacesTurnsAndTakesAway) {
    struct Tap {
        Tool tool;
        glm::ivec2 cell;
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        std::vector<std::string> rows;
        std::string pieces;
        // One flag covers the whole sequence, so taps that change the board and taps that are
        // refused cannot share a case.
        bool changed = true;  // by every tap
    };
    // before:  "#.0"
    //          "R.."
    const std::vector<Case> cases{
        {"a stop on the floor", {{Tool::Stop, {1, 0}}}, {"#.0", "R.."}, "stop (1, 0)"},
        {"a stop tapped again goes", {{Tool::Stop, {1, 0}}, {Tool::Stop, {1, 0}}}, {"#.0", "R.."}, ""},
        {"a stop takes a wall's place", {{Tool::Stop, {0, 1}}}, {"..0", "R.."}, "stop (0, 1)"},
        {"a stop lies under a bot and the runner",
         {{Tool::Stop, {2, 1}}, {Tool::Stop, {0, 0}}},
         {"#.0", "R.."},
         "stop (2, 1); stop (0, 0)"},
        {"an arrow points up", {{Tool::Arrow, {1, 0}}}, {"#.0", "R.."}, "arrow (1, 0) up"},
        {"each tap turns it a quarter clockwise",
         {{Tool::Arrow, {1, 0}}, {Tool::Arrow, {1, 0}}, {Tool::Arrow, {1, 0}}},
         {"#.0", "R.."},
         "arrow (1, 0) down"},
        {"pointing left, a tap takes it away",
         {{Tool::Arrow, {1, 0}},
          {Tool::Arrow, {1, 0}},
          {Tool::Arrow, {1, 0}},
          {Tool::Arrow, {1, 0}},
          {Tool::Arrow, {1, 0}}},
         {"#.0", "R.."},
         ""},
        {"a portal's first end waits for its other", {{Tool::Portal, {1, 0}}}, {"#.0", "R.."}, "portal (1, 0) (1, 0)"},
        {"then its other end",
         {{Tool::Portal, {1, 0}}, {Tool::Portal, {0, 1}}},
         {"..0", "R.."},
         "portal (1, 0) (0, 1)"},
        {"a tap on either end takes the pair away",
         {{Tool::Portal, {1, 0}}, {Tool::Portal, {1, 1}}, {Tool::Portal, {1, 1}}},
         {"#.0", "R.."},
         ""},
        {"a piece takes another's place",
         {{Tool::Stop, {1, 0}}, {Tool::Arrow, {1, 0}}},
         {"#.0", "R.."},
         "arrow (1, 0) up"},
        {"a wall takes a piece's place",
         {{Tool::Portal, {1, 0}}, {Tool::Portal, {1, 1}}, {Tool::Wall, {1, 1}}},
         {"##0", "R.."},
         ""},
        {"erasing a piece", {{Tool::Arrow, {1, 0}}, {Tool::Erase, {1, 0}}}, {"#.0", "R.."}, ""},
        {"a bot becomes a sleeper, and a bot again", {{Tool::Sleeper, {2, 1}}}, {"#.0", "R.."}, "sleeper 0"},
        {"a sleeper tapped again", {{Tool::Sleeper, {2, 1}}, {Tool::Sleeper, {2, 1}}}, {"#.0", "R.."}, ""},
        {"a sleeping bot on the floor", {{Tool::Sleeper, {1, 1}}}, {"#10", "R.."}, "sleeper 1"},
        {"no sleeper on the runner", {{Tool::Sleeper, {0, 0}}}, {"#.0", "R.."}, "", false},
        {"a bot taken away takes its mark, and the marks after it follow their bots",
         {{Tool::Sleeper, {1, 1}}, {Tool::Erase, {2, 1}}},
         {"#0.", "R.."},
         "sleeper 0"},
    };
    for (const Case& c : cases) {
        LevelEdit edit(level_test::Grid({"#.0", "R.."}));
        for (const Tap& t : c.taps) {
            // Press and Release together make one tap; a second Press on the same cell is then a
            // new stroke and not a drag.
            EXPECT_EQ(edit.Press(t.tool, t.cell), c.changed) << c.what;
            edit.Release();
        }
        // Both views are needed: a wall that gives way to a stop shows in the rows as floor and in
        // the pieces as the stop.
        EXPECT_EQ(Rows(edit.level()), c.rows) << c.what;
        EXPECT_EQ(Pieces(edit.level()), c.pieces) << c.what;
    }
    // what falls off a smaller grid goes: a piece, a portal with an end there, a sleeper's bot
    LevelEdit edit(level_test::Grid({"..0", "R.1"}));
    // Bots 0 and 1 stand in the last column, and the final tap adds bot 2, asleep, at (1, 0). The
    // stop, one portal end and the sleeping bot 1 are also in that last column, while the arrow is
    // not.
    for (const Tap& t : std::vector<Tap>{{Tool::Stop, {2, 1}},
                                         {Tool::Portal, {0, 1}},
                                         {Tool::Portal, {2, 0}},
                                         {Tool::Sleeper, {2, 0}},
                                         {Tool::Arrow, {1, 1}},
                                         {Tool::Sleeper, {1, 0}}})
        edit.Press(t.tool, t.cell);
    std::string why;
    // From three columns to two: column 2 goes with what stands on it. The portal goes whole,
    // although its other end at (0, 1) is still on the grid.
    ASSERT_TRUE(edit.Resize({-1, 0}, why)) << why;
    // Bots 0 and 1 are gone, so the former bot 2 is now bot 0 and its sleeper mark has to be
    // renumbered from 2 to 0.
    EXPECT_EQ(Pieces(edit.level()), "arrow (1, 1) up; sleeper 0");
    EXPECT_EQ(edit.level().bots, (std::vector<glm::ivec2>{{1, 0}}));
}

// The first cell of a wall stroke decides whether the whole stroke builds or clears, and
// everything up to Release counts as one step.
TEST(LevelEdit, ADragPaintsOrTakesAwayWallsAndIsOneStepToUndo) {
    LevelEdit edit(level_test::Grid({"....", "R..."}));
    edit.Press(Tool::Wall, {1, 1});
    edit.Drag({2, 1});
    edit.Drag({2, 0});
    edit.Drag({0, 0});  // the runner's cell is passed over
    edit.Release();
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{".##.", "R.#."}));
    // a stroke that starts on a wall takes walls away, and leaves the floor as it is
    edit.Press(Tool::Wall, {2, 1});
    // Floor under a clearing stroke: a drag that toggled each cell by itself would put a wall
    // here.
    edit.Drag({3, 1});
    edit.Drag({2, 0});
    edit.Release();
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{".#..", "R..."}));
    // bots are placed by a press alone
    edit.Press(Tool::Bot, {3, 1});
    // Crossing a free cell adds no second bot.
    edit.Drag({3, 0});
    edit.Release();
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{".#.0", "R..."}));

    // The first undo takes back the bot and the second the whole clearing stroke, which returns
    // both walls at once.
    ASSERT_TRUE(edit.Undo());
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{".##.", "R.#."}));
    // Redoes the clearing stroke; the bot's step is still waiting to be redone, which is what the
    // next press drops.
    ASSERT_TRUE(edit.Redo());
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{".#..", "R..."}));
    // a new change drops what could be redone
    edit.Press(Tool::Erase, {1, 1});
    edit.Release();
    EXPECT_FALSE(edit.CanRedo());
    EXPECT_FALSE(edit.Redo());
}

// Resize takes a change in width and height. It moves the runner inside if need be, drops what no
// longer fits and gives its reason in why when it refuses.
TEST(LevelEdit, ResizingDropsWhatFallsOffAndStaysInsideThePhonesLimits) {
    LevelEdit edit(level_test::Grid({"..0#", "...R"}));
    std::string why;
    ASSERT_TRUE(edit.Resize({-1, 0}, why));
    // the runner steps inside, onto the bot's column; the wall and nothing else goes
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{"..0", "..R"}));
    // The new row appears at the top, since y grows upwards and the cells already there keep their
    // places.
    ASSERT_TRUE(edit.Resize({0, 1}, why));
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{"...", "..0", "..R"}));
    // Two columns remain, so the bot at (2, 1) goes, while the runner steps in from (2, 0) to (1,
    // 0).
    ASSERT_TRUE(edit.Resize({-1, 0}, why));
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{"..", "..", ".R"}));
    EXPECT_FALSE(edit.Resize({-1, 0}, why));
    EXPECT_EQ(why, "width is at least 2");
    // This undoes the last resize that worked, and the bot comes back with its column; the refused
    // one left no step of its own.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Rows(edit.level()), (std::vector<std::string>{"...", "..0", "..R"}));

    Tagalong::LevelData eleven;
    eleven.levelSize = {11, 9};
    LevelEdit wide(eleven);
    // For this grid the sum is 12 + 3 + 1 = 16 cells across.
    EXPECT_FALSE(wide.Resize({1, 0}, why)) << "12 + 9/3 + 1 cells across is too many";
    EXPECT_EQ(why, "a 12x9 grid does not fit a phone held upright");
    EXPECT_TRUE(wide.Resize({-1, 0}, why));

    // a file's grid beyond the limits is brought within them a step at a time
    Tagalong::LevelData huge;
    huge.levelSize = {20, 20};
    LevelEdit big(huge);
    // A grid of 19 by 20 is still too large, yet the step is taken, because shrinking brings it
    // nearer to the limits. Refusing it would leave such a level with no way back.
    EXPECT_TRUE(big.Resize({-1, 0}, why)) << why;
    EXPECT_TRUE(big.Resize({0, -1}, why)) << why;
    EXPECT_EQ(big.level().levelSize, glm::ivec2(19, 19));
    EXPECT_FALSE(big.Resize({0, 1}, why)) << "nor grown further";
}

TEST(LevelEdit, TheBudgetAndStarMarksStayInRangeAndInOrder) {
    LevelEdit edit(LevelEdit::Blank());
    struct Case {
        int moves;
        std::vector<int> stars, keptStars;
        int keptMoves;
    };
    // All cases go through one editor, so each leaves a step behind it. A budget of -3 becomes 0
    // and a first mark of 0 becomes 1; marks {7, 3} become {7, 7}, the second raised to the first;
    // a lone mark is dropped.
    for (const Case& c : std::vector<Case>{{12, {6, 9}, {6, 9}, 12},
                                           {-3, {0, 4}, {1, 4}, 0},
                                           {5000, {7, 3}, {7, 7}, LevelEdit::kMaxMoves},
                                           {4, {2}, {}, 4}}) {
        edit.SetMarks(c.moves, c.stars);
        EXPECT_EQ(edit.level().moves, c.keptMoves) << c.moves;
        EXPECT_EQ(edit.level().stars, c.keptStars) << c.moves;
    }
    // The same budget and marks as the last case kept, so the comparison is with the stored
    // values.
    EXPECT_FALSE(edit.SetMarks(4, {})) << "nothing changed, no step";
    // Goes back past the case with the lone mark to the one before it, whose marks were stored as
    // {7, 7}.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(edit.level().stars, (std::vector<int>{7, 7}));
}

TEST(LevelEdit, ANameAndIdGivenOnSavingHoldInEveryStep) {
    LevelEdit edit(LevelEdit::Blank());
    edit.Press(Tool::Bot, {2, 3});
    edit.Release();
    // The name is written into the steps already in the history as well, so that undoing the bot
    // does not bring back a board without a name or id.
    edit.KeepAs("MY LEVEL 1", "id-1");
    edit.Undo();
    EXPECT_EQ(edit.level().name, "MY LEVEL 1");
    EXPECT_EQ(edit.level().id, "id-1");
    edit.Redo();
    EXPECT_EQ(edit.level().name, "MY LEVEL 1");
    // The revision must grow when the board is replaced, even though the new one is blank.
    const int before = edit.revision();
    edit.Replace(LevelEdit::Blank());
    EXPECT_GT(edit.revision(), before);
    EXPECT_EQ(edit.level().name, "");
    EXPECT_EQ(edit.level().id, "");

    // the new board saved under a name of its own: the one before it keeps its own, so that
    // undone to and saved again it never takes the new one's place
    edit.Press(Tool::Bot, {0, 6});
    edit.Release();
    edit.KeepAs("MY LEVEL 2", "id-2");
    // The first undo takes back the bot on the second board, the next one the Replace itself,
    // which lands on the first board.
    edit.Undo();
    edit.Undo();
    EXPECT_EQ(edit.level().name, "MY LEVEL 1");
    EXPECT_EQ(edit.level().id, "id-1");
    // Redoing the Replace gives the blank second board under its new name: KeepAs reached back as
    // far as the Replace and no further.
    edit.Redo();
    EXPECT_EQ(edit.level().name, "MY LEVEL 2");
    EXPECT_EQ(edit.level().id, "id-2");
}

}  // namespace
