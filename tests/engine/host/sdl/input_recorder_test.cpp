/*
 * Records one event of each input kind with its frame number, turns the recording into script
 * text, parses that text and plays it into an engine to see the same input arrive. The recorder
 * and the player meet only in the text, so a change to the format has to be made on both sides.
 * The script also opens with a comment naming the command that replays it.
 */
#include "engine/host/sdl/input_recorder.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/host/common/script.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::HostEvent;
using Kind = HostEvent::Kind;

class InputRecorderTest : public testing_support::EngineTest {};

TEST_F(InputRecorderTest, ARecordedSessionPlaysBackAsTheSameInput) {
    engine::InputRecorder rec;
    HostEvent press(Kind::Pointer), move(Kind::Pointer), release(Kind::Pointer), key(Kind::Key), axis(Kind::Axis),
        wheel(Kind::Wheel);
    press.pointer = {engine::PointerPhase::Press, {12.5f, 700.0f}};
    // Values without a short exact decimal form: they come back equal only if enough digits are
    // written.
    move.pointer = {engine::PointerPhase::Move, {0.1f, 333.33334f}};
    release.pointer = {engine::PointerPhase::Release, {0.1f, 333.33334f}};
    key.key = engine::KeyCode::Alpha3;
    key.down = true;
    axis.axis = "Horizontal";
    axis.value = -0.62f;
    wheel.value = -1.5f;
    rec.Record(0, press);
    rec.Record(0, axis);
    rec.Record(2, move);
    rec.Record(2, key);
    rec.Record(3, wheel);
    rec.Record(5, release);
    rec.Record(5, HostEvent(Kind::FocusLost));  // not game input: left out

    std::string script = rec.Script(450, 800, 9, 60, 6);
    EXPECT_NE(script.find("# tagalong --headless --screen 450x800 --seed 9 --fps 60 --frames 6 --script FILE"),
              std::string::npos)
        << script;
    auto commands = engine::ParseScript(script, engine::ScriptVerbs());
    // Seven events were recorded, but the loss of focus has no line in the script.
    ASSERT_EQ(commands.size(), 6u);

    std::ostringstream out;
    engine::ScriptHost host{engine, out};
    std::vector<engine::PointerEvent> seen;
    size_t next = 0;
    // Commands due in a frame run before it, so their input is seen in that same frame. The inner
    // loop stops at the first later command, which relies on the commands being sorted by frame.
    for (long frame = 0; frame < 6; ++frame) {
        while (next < commands.size() && commands[next].frame == frame) commands[next++].action(host);
        engine.Frame(1.0f / 60.0f);
        for (const auto& p : engine.input.pointerEvents()) seen.push_back(p);
        if (frame == 0) {
            EXPECT_FLOAT_EQ(engine.input.GetAxis("Horizontal"), -0.62f);
        }
        if (frame == 2) {
            EXPECT_TRUE(engine.input.GetKeyDown(engine::KeyCode::Alpha3));
        }
        // The turn counts for frame 3 alone and must be back at 0 in the next.
        EXPECT_FLOAT_EQ(engine.input.wheel(), frame == 3 ? -1.5f : 0.0f);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].position, press.pointer.position);
    EXPECT_EQ(seen[1].position, move.pointer.position) << "positions are written exactly";
    EXPECT_EQ(seen[2].phase, engine::PointerPhase::Release);
}

}  // namespace
