#pragma once
#include <functional>
#include <string>

#include "toolkit/core/event_manager.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/observable_data.h"

namespace KestrelTools {

// The game's shared objects as the toolkit's scene components reach them. The
// toolkit sits below the game, so the game hands these over when it registers
// the components; each is asked for at the moment of use.
struct GameLinks {
    std::function<Core::EventManager&()> event;
    std::function<Core::ObservableData&()> data;
    std::function<void(const std::string&)> signal;
    std::function<void(const Controls::JoystickSignal&)> signalJoystick;
    std::function<int()> savedLevel;  // the saved level number

    static void Install(GameLinks links) { current() = std::move(links); }
    static Core::EventManager& Event() { return current().event(); }
    static Core::ObservableData& Data() { return current().data(); }
    static void Signal(const std::string& signal) { current().signal(signal); }
    static void Signal(const Controls::JoystickSignal& signal) { current().signalJoystick(signal); }
    static int SavedLevel() { return current().savedLevel(); }

private:
    static GameLinks& current() {
        static GameLinks links;
        return links;
    }
};

}  // namespace KestrelTools
