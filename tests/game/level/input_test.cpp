// Keys and axes as gestures and signals, and the swipe's published progress.
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/host/common/script.h"
#include "game/level/keyboard_handler.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

using Sent = std::variant<std::string, JoystickSignal>;

// A state that keeps whatever reaches it.
class Recorder : public Game::StateMachine::AState,
                 public Game::StateMachine::ISignalHandler<std::string>,
                 public Game::StateMachine::ISignalHandler<JoystickSignal> {
public:
    // Keeps a reference, so the vector has to outlive the state; the fixture can then read and
    // clear it without reaching into the state machine.
    explicit Recorder(std::vector<Sent>& out) : out_(out) {}
    void Signal(const std::string& s) override { out_.push_back(s); }
    void Signal(const JoystickSignal& s) override { out_.push_back(s); }
    std::string ToString() const override { return "Tests.Recorder"; }

private:
    std::vector<Sent>& out_;
};

class KeyboardTest : public LevelTest {
protected:
    void SetUp() override {
        Play(Grid({"R..", "..0"}));
        // Comes after Play, so the recorder replaces the play state and gestures are listed
        // instead of moving the runner.
        Game::Fsm().Go(std::make_shared<Recorder>(sent));
    }
    // Returns what one frame sent for the given axes. The axes keep their values until set again,
    // and the list is cleared before the frame so nothing from an earlier one is counted.
    std::vector<Sent> Frame(float h, float v) {
        engine.input.SetAxisSource("Horizontal", h);
        engine.input.SetAxisSource("Vertical", v);
        sent.clear();
        Frames(1);
        return sent;
    }
    std::vector<Sent> sent;
};

JoystickSignal Js(JoystickState s, float x = 0, float y = 0) { return {{x, y}, s}; }

TEST_F(KeyboardTest, AxesMakeTheGesturesAFingerWould) {
    using S = JoystickState;
    struct Step {
        float h, v;
        std::vector<Sent> sent;
    };
    // The rows run in order and each depends on the gesture left by those before it. An axis of 1
    // becomes 10 in the signal. The drift (0.07, 0.07) has length 0.099, just under the limit,
    // though its parts added up would exceed it.
    const Step steps[] = {
        {0, 1, {Js(S::Move, 0, 10)}},  // the first gesture starts straight with a move
        {0, 1, {Js(S::Move, 0, 10)}},
        {0, 0, {Js(S::Release)}},
        {0.07f, 0.07f, {}},  // drift of length 0.1 or less starts nothing
        {0, 0, {}},
        {0, 1, {Js(S::Press)}},
        {1, 1, {Js(S::Move, 10, 10)}},
        {0.05f, 0.05f, {Js(S::Release)}},  // nor keeps one going
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(Frame(steps[i].h, steps[i].v), steps[i].sent) << "frame " << i;
}

TEST_F(KeyboardTest, ReleasedKeysSendTheirRowsInTableOrder) {
    auto* keys = engine.FindFirstObjectOfType<Tagalong::KeyboardHandler>();
    ASSERT_NE(keys, nullptr);
    ASSERT_GE(keys->binds.size(), 2u) << "the play world binds Escape and R first";
    EXPECT_EQ(keys->binds[0].code, engine::KeyCode::Escape);
    EXPECT_EQ(keys->binds[1].signal, "restart");
    // R has two rows with Escape between them, so the result shows that one key can send several
    // signals, in table order, and that a key not released sends none.
    keys->binds = {{engine::KeyCode::R, "a"}, {engine::KeyCode::Escape, "b"}, {engine::KeyCode::R, "c"}};
    engine.input.QueueKey(engine::KeyCode::R, true);
    EXPECT_EQ(Frame(0, 0), std::vector<Sent>{}) << "pressed, not yet released";
    engine.input.QueueKey(engine::KeyCode::R, false);
    EXPECT_EQ(Frame(0, 0), (std::vector<Sent>{"a", "c"}));
}

TEST_F(LevelTest, KeyboardGestureMovesTheRunnerOnceAndShowsProgress) {
    Play(Grid({"...", "R.0"}), 1.0f);
    engine.input.SetAxisSource("Vertical", 1);
    // The axis is held for three frames, yet the count of Move lines below must be 1: the later
    // moves of a gesture do not move the runner again.
    Frames(3);
    EXPECT_FLOAT_EQ(Value<float>("level_progress"), 10.0f);
    engine.input.SetAxisSource("Vertical", 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Value<float>("level_progress"), 0.0f);
    // Row 0 is the bottom line of the drawing, so up takes the runner from (0, 0) to (0, 1).
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(0, 1));
    EXPECT_EQ(Count("log: Debug:    Move(False)"), 1);

    // Sent straight to the state machine, past the keyboard. The progress is the length of the
    // vector: 0.3 and 0.4 give 0.5.
    Game::Fsm().Signal(JoystickSignal{{0.3f, 0.4f}, JoystickState::Move});
    EXPECT_FLOAT_EQ(Value<float>("level_progress"), 0.5f);
}

// However briefly a key is held (released in the frame it went down, or the next), each
// press is one swipe: the runner goes right, left, right, left.
class ShortKeyPress : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortKeyPress, IsOneSwipe) {
    const int hold = GetParam();  // frames from key-down to key-up
    // The wall at the end of the top row stops the runner in column 3. The bot is shut in by that
    // wall and the one beside it, so it is never caught and the level lasts through all four
    // swipes.
    Play(Grid({"R...#", "...#0"}));
    std::string script;
    for (int i = 0; i < 4; ++i) {
        // Presses fall on frames 2, 42, 82 and 122, leaving each slide time to end before the
        // next. With a hold of 0 both lines name the same frame, key-down written first.
        const int at = 2 + 40 * i;
        const std::string key = i % 2 == 0 ? "RightArrow" : "LeftArrow";
        script += std::to_string(at) + " key-down " + key + "\n" + std::to_string(at + hold) + " key-up " + key + "\n";
    }
    engine::ScriptPlayer player(engine::ParseScript(script, engine::ScriptVerbs()));
    std::ostringstream out;
    engine::ScriptHost host{engine, out};
    std::vector<int> columns;
    for (int frame = 0; frame < 160; ++frame) {
        // The script feeds its keys before the engine's frame runs, so that frame already sees
        // them.
        player.RunFrame(frame, host);
        Frames(1);
        // Reads the column on frames 38, 78, 118 and 158, late in each 40-frame stretch and before
        // the next press.
        if (frame % 40 == 38) columns.push_back(builder->rules().runner().x);
    }
    EXPECT_EQ(columns, (std::vector<int>{3, 0, 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(HeldFrames, ShortKeyPress, ::testing::Values(0, 1, 2, 5));

}  // namespace
}  // namespace level_test
