#pragma once

namespace KestrelTools::Utils {

// The game's tuning values; a new asset holds the values below (the shipped asset has its own).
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
    // Refuses values no move can play with: no swipe length, time running backwards, a chance outside [0, 1].
    static void Check(const GameSettings& s);
};

}  // namespace KestrelTools::Utils
