#pragma once

namespace KestrelTools::Utils {

// The game's tuning values; a new asset holds the values below.
struct GameSettings {
    int difficulty = 0;          // shown to designers; nothing reads it
    float StepDuration = 1.0f;   // seconds a figure takes to slide one cell
    float SwipeLength = 0.3f;    // joystick length at which a swipe becomes a move
    float suicideChance = 0.5f;  // how strongly bots avoid the runner's row and column
    float botTimeout = 2.0f;     // seconds from a knock-out to the figure's removal

    template <class S, class V>
    static void Fields(S& s, V&& field) {
        field("difficulty", s.difficulty);
        field("StepDuration", s.StepDuration);
        field("SwipeLength", s.SwipeLength);
        field("suicideChance", s.suicideChance);
        field("botTimeout", s.botTimeout);
    }
};

}  // namespace KestrelTools::Utils
