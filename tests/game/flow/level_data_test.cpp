// What the level reader refuses before a level reaches the builder.
#include "game/flow/level_data.h"
#include "tests/support/engine_fixture.h"

namespace {

// Loads a level file straight through the resources, with no game booted, so only the reader's own
// checks speak here.
class LevelReading : public testing_support::EngineTest {
protected:
    // The error line for a level file, "" when it loads.
    std::string Error(const std::string& text) {
        WriteContent("levels/L.json", text);
        lines.clear();
        const bool loaded = engine.resources.LoadRecord<Tagalong::LevelData>("levels/L").has_value();
        // A level loads exactly when nothing is logged: a refusal without a line fails, and so
        // does a line beside a level that loaded.
        EXPECT_EQ(loaded, lines.empty()) << text;
        return lines.empty() ? "" : lines.front();
    }
};

TEST_F(LevelReading, SizesAndCellsAreKeptWithinWhatAMoveCanHandle) {
    struct Case {
        const char* text;
        const char* error;  // "" when the level loads
    };
    // The limits themselves are allowed: 64 cells a side, and cells from -64 to 127, which is one
    // full side beyond either end of 0 to 63. The first row's startPos lies outside its grid and
    // still loads, since the reader checks only this range. A size left out reads as (0, 0) and is
    // refused, and a 2 by 1 grid has room for 2 walls, not 3.
    const Case cases[] = {
        {R"({"levelSize": {"x": 64, "y": 64}, "startPos": {"x": -64, "y": 127}, "bots": [{"x": 63, "y": 0}]})", ""},
        {R"({"levelSize": {"x": 2147483647, "y": 2147483647}, "bots": [{"x": 1, "y": 1}]})",
         "levelSize: a level is 1 to 64 cells on each side, found (2147483647, 2147483647)"},
        {R"({"levelSize": {"x": -2147483648, "y": -2147483648}})", "levelSize: a level is 1 to 64"},
        {R"({"levelSize": {"x": 1000000000, "y": 1}})", "levelSize: a level is 1 to 64"},
        {R"({"levelSize": {"x": 65, "y": 3}})", "levelSize: a level is 1 to 64"},
        {R"({"bots": [{"x": 1, "y": 1}]})", "levelSize: a level is 1 to 64 cells on each side, found (0, 0)"},
        {R"({"levelSize": {"x": 5, "y": 7}, "startPos": {"x": 2147483647, "y": 2147483647}})",
         "startPos: cells lie from -64 to 127, found (2147483647, 2147483647)"},
        {R"({"levelSize": {"x": 5, "y": 7}, "bots": [{"x": 1, "y": 1}, {"x": 128, "y": 0}]})",
         "bots[1]: cells lie from -64 to 127, found (128, 0)"},
        {R"({"levelSize": {"x": 2, "y": 1}, "walls": [{"x": 0, "y": 0}, {"x": 0, "y": 0}, {"x": 1, "y": 0}]})",
         "walls: 3 entries, more than the grid's 2 cells"},
        {R"({"levelSize": {"x": 5, "y": 7}, "bots": [{"x": 2, "y": 1e400}]})",
         "invalid JSON: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        const std::string err = Error(c.text);
        if (*c.error == '\0') {
            EXPECT_EQ(err, "") << c.text;
        } else {
            EXPECT_EQ(err.rfind("error: ", 0), 0u) << err;
            EXPECT_NE(err.find("levels/L.json: "), std::string::npos) << err;
            // Only a part of the line has to match, so some rows give just the beginning of the
            // message.
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
        }
    }
}

// What the HUD and the result say of the star marks [3, 5], move by move, and of a level without.
TEST(StarMarks, TheStarsInReachCountDownAndTheResultSaysWhichMarkWasMissed) {
    Tagalong::LevelData marked;
    marked.stars = {3, 5};
    struct Case {
        int used;
        int stars, moves;  // in reach after `used` moves
        const char* won;   // said of a win in `used` moves
    };
    // The middle columns speak of a level still being played, the text of one just won. After 3
    // moves a win needs at least one more, so three stars are gone and 5 - 3 = 2 moves remain for
    // two stars; yet a win in exactly 3 earns all three. After 5 moves one star is left and no
    // count. The text names the nearest mark missed: 3 for a win in 4 moves, 5 for a win in 9.
    const Case cases[] = {
        {0, 3, 3, "0 MOVES: ALL 3 STARS"},
        {1, 3, 2, "1 MOVE: ALL 3 STARS"},
        {3, 2, 2, "3 MOVES: ALL 3 STARS"},
        {4, 2, 1, "4 MOVES: 3 STARS NEED 3 OR FEWER"},
        {5, 1, 0, "5 MOVES: 3 STARS NEED 3 OR FEWER"},
        {9, 1, 0, "9 MOVES: 2 STARS NEED 5 OR FEWER"},
    };
    for (const Case& c : cases) {
        const Tagalong::StarsInReach reach = Tagalong::StarsInReachAfter(marked, c.used);
        EXPECT_EQ(reach.stars, c.stars) << c.used;
        EXPECT_EQ(reach.moves, c.moves) << c.used;
        EXPECT_EQ(Tagalong::MarksText(marked, c.used), c.won);
    }
    // With no marks there is nothing to count down to, so the moves stay 0 and the text gives only
    // the number used.
    const Tagalong::LevelData plain;
    EXPECT_EQ(Tagalong::StarsInReachAfter(plain, 7).stars, 3) << "without marks every win earns three";
    EXPECT_EQ(Tagalong::StarsInReachAfter(plain, 7).moves, 0);
    EXPECT_EQ(Tagalong::MarksText(plain, 7), "7 MOVES");
}

}  // namespace
