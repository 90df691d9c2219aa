// The shipped game, headless, played through its own screens: the catch is heard, the result
// panel waits for the caught bot's flight, and the pause screen's sound switch silences the mixer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_playback.h"
#include "engine/audio/mixer.h"
#include "engine/ui/canvas.h"
#include "tests/support/shipped_game.h"
#include "toolkit/core/joystick_signal.h"

namespace {

class ShippedGame : public testing_support::ShippedGameTest {
protected:
    ShippedGame() { Boot(); }
    // What the mixer plays next, as a host's audio output would pull it.
    float Loudest() {
        std::vector<float> out(size_t{2} * 2048);
        engine.Service<engine::Mixer>().Mix(out.data(), 2048);
        float loudest = 0.0f;
        for (float s : out) loudest = std::max(loudest, std::fabs(s));
        return loudest;
    }
    int Played(const std::string& clip) {
        const auto& played = engine.Service<engine::AudioPlayback>().played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const engine::OneShot& s) { return s.clipName == clip; }));
    }
    bool ResultShown() { return engine.FindObject("ResultCanvas")->GetComponent<engine::Canvas>()->enabled(); }
};

TEST_F(ShippedGame, TheCatchIsHeardTheResultWaitsForTheFlightAndTheSoundSwitchSilencesTheMixer) {
    Tap("PlayButton");
    EXPECT_GT(Loudest(), 0.01f) << "the button's click is heard";
    Tap("PauseButton");
    Tap("SoundToggle");
    EXPECT_EQ(engine.settings.GetString("settings_sound"), "off");
    Tap("MessageButton");
    ASSERT_EQ(State(), "States.SPlay");

    // the first level's lesson: down, left, then up catches the only bot
    using KestrelTools::Controls::JoystickSignal;
    using KestrelTools::Controls::JoystickState;
    for (const glm::vec2 dir : {glm::vec2{0, -1}, glm::vec2{-1, 0}, glm::vec2{0, 1}}) {
        Game::Fsm().Signal(JoystickSignal{{0, 0}, JoystickState::Press});
        Game::Fsm().Signal(JoystickSignal{dir, JoystickState::Move});
        if (dir.y <= 0.0f) Frames(40);
    }
    int frame = 0;
    for (; frame < 120 && Played("catch") == 0; ++frame) Frames(1);
    ASSERT_EQ(Played("catch"), 1) << "the catch sound plays";
    EXPECT_EQ(Loudest(), 0.0f) << "but the mixer is silent";
    EXPECT_GT(engine.Service<engine::Mixer>().voiceCount(), 0u) << "though its voices run on";

    int won = -1, shown = -1;
    for (; frame < 240 && shown < 0; ++frame) {
        Frames(1);
        if (won < 0 && State() == "States.SResult") won = frame;
        if (ResultShown()) shown = frame;
    }
    ASSERT_GE(won, 0);
    // the win waits a physics step after the slide (for what the runner touched last), and the
    // clock's rounding may put it a frame either way
    EXPECT_GE(shown - won, 11) << "the result panel waits for the flight, the win does not";
    EXPECT_EQ(Played("win"), 1);
}

}  // namespace
