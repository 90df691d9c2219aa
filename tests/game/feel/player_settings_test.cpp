// The player's sound and vibration switches: stored, shown through the store, applied to the
// mixer and the vibration hook that every host goes through.
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "game/feel/player_settings.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using Tagalong::PlayerSettings;

// Plays the part of the host: vibrations are written down instead of felt, and waking a new
// settings object stands for loading the play scene again.
class PlayerSettingsTest : public testing_support::FlowTest {
protected:
    PlayerSettingsTest() {
        engine.application.vibrateHook = [this](int ms) { buzzed.push_back(ms); };
    }
    // A fresh switchboard, as every load of the play scene makes one.
    void Wake() {
        // The old object is destroyed and a frame run before its successor is made, so that a
        // stored value, and not the old object, carries a choice over.
        if (settings) engine.Destroy(*settings);
        Frames(1);
        settings = &engine.CreateObject("Settings");
        settings->AddComponent<PlayerSettings>();
    }
    bool Muted() { return engine.Service<engine::Mixer>().muted(); }
    // The fallback text tells a key that was never stored from one stored as "on" or "off".
    std::string Stored(const std::string& key) { return engine.settings.GetString(key, "(none)"); }

    std::vector<int> buzzed;
    // Null until the first Wake; the engine owns the object.
    engine::SceneObject* settings = nullptr;
};

// An empty save leaves both switches on, and a text that is neither "on" nor "off" counts as on
// with one error line.
TEST_F(PlayerSettingsTest, StoredSwitchesAreShownAndApplied) {
    struct Case {
        const char* save;  // the stored settings file
        bool sound, vibration;
        int errors;
    };
    const std::vector<Case> cases = {
        {"", true, true, 0},
        {R"({"settings_sound": "off", "settings_vibration": "off"})", false, false, 0},
        {R"({"settings_sound": "on", "settings_vibration": "off"})", true, false, 0},
        {R"({"settings_sound": "loud"})", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // The save must be in place before Wake, which is when the switches are read.
        UseSave(c.save);
        lines.clear();
        Wake();
        EXPECT_EQ(Value<bool>("settings_sound"), c.sound);
        EXPECT_EQ(Value<bool>("settings_vibration"), c.vibration);
        EXPECT_EQ(Muted(), !c.sound);
        buzzed.clear();
        engine.application.Vibrate(100);
        EXPECT_EQ(buzzed.size(), c.vibration ? 1u : 0u);
        int errors = 0;
        // Counts the lines that begin with "error: "; a match further along the line does not
        // count.
        for (const auto& l : lines) errors += l.rfind("error: ", 0) == 0;
        EXPECT_EQ(errors, c.errors);
    }
    // Speaks of the last case in the table, whose save is still in use, so a case added after it
    // would change what is read here.
    EXPECT_EQ(Stored("settings_sound"), "loud") << "a bad stored text is reported, not overwritten";
}

// No frame is run between setting a value and checking it: the mixer, the vibration and the stored
// text all follow within the Set itself.
TEST_F(PlayerSettingsTest, ATogglePressIsAppliedAtOnceAndStored) {
    Wake();
    Game::Data().Set<bool>("settings_sound", false);
    EXPECT_TRUE(Muted());
    EXPECT_EQ(Stored("settings_sound"), "off");
    Game::Data().Set<bool>("settings_vibration", false);
    engine.application.Vibrate(100);
    EXPECT_TRUE(buzzed.empty());
    EXPECT_EQ(Stored("settings_vibration"), "off");
    Game::Data().Set<bool>("settings_sound", true);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Stored("settings_sound"), "on");
    // Storing the sound switch again leaves the other key alone.
    EXPECT_EQ(Stored("settings_vibration"), "off");
}

TEST_F(PlayerSettingsTest, ReducedMotionFollowsTheSystemUntilChosenAndTheLargerBoardIsOffUntilChosen) {
    // Set before Wake, and left on for the whole test, so the second Wake has a wish to overrule.
    engine.application.prefersReducedMotion = true;
    Wake();
    EXPECT_TRUE(Value<bool>("settings_reduced_motion"));
    EXPECT_FALSE(Value<bool>("settings_larger_board"));
    EXPECT_EQ(Stored("settings_reduced_motion"), "(none)") << "the system's wish is not the player's choice";
    Game::Data().Set<bool>("settings_reduced_motion", false);
    Game::Data().Set<bool>("settings_larger_board", true);
    // A new object with nothing but the stored texts to go by.
    Wake();
    EXPECT_FALSE(Value<bool>("settings_reduced_motion")) << "the choice holds over the system's";
    EXPECT_TRUE(Value<bool>("settings_larger_board"));
    EXPECT_EQ(Stored("settings_reduced_motion"), "off");
    EXPECT_EQ(Stored("settings_larger_board"), "on");
}

}  // namespace
