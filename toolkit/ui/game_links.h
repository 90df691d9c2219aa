#pragma once
#include <functional>
#include <string>

#include "toolkit/core/event_manager.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/observable_data.h"

namespace engine {
class Engine;
}

namespace KestrelTools {

// The game's shared objects as the toolkit's scene components reach them. The
// toolkit sits below the game, so the game hands them over once per run; they are
// kept per engine and each is asked for at the moment of use. A link the game did
// not hand over gets one error line, and what goes through it reaches nothing.
class GameLinks {
public:
    struct Links {
        std::function<Core::EventManager&()> event;
        std::function<Core::ObservableData&()> data;
        std::function<void(const std::string&)> signal;
        std::function<void(const Controls::JoystickSignal&)> signalJoystick;
        std::function<int()> savedLevel;  // the saved level number
    };

    explicit GameLinks(engine::Engine& engine);
    // The links of `engine`'s run.
    static GameLinks& Of(engine::Engine& engine);

    void Install(Links links) { links_ = std::move(links); }

    Core::EventManager& Event();
    Core::ObservableData& Data();
    void Signal(const std::string& signal);
    void Signal(const Controls::JoystickSignal& signal);
    int SavedLevel();  // 0 without a link

private:
    enum Link { kEvent, kData, kSignal, kJoystick, kSavedLevel, kLinks };
    // False, with the link's one error line, when the game did not hand it over.
    bool Has(bool linked, Link link);

    engine::Engine& engine_;
    Links links_;
    bool reported_[kLinks] = {};
    // what a missing bus or store link hands out instead
    Core::EventManager unlinkedEvent_;
    Core::ObservableData unlinkedData_;
};

}  // namespace KestrelTools
