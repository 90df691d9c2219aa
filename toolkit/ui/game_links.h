#pragma once
#include <optional>
#include <string>

#include "toolkit/core/event_manager.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/observable_data.h"

namespace engine {
class Engine;
}

namespace KestrelTools {

// The game's shared objects as the toolkit's scene components reach them. The
// toolkit sits below the game, so the game hands them over once per run, kept per
// engine: its bus and store, and its state machine's signals as bus handlers
// (Handler<T>::Of<&C::F>), so that a swipe reaches the game as every event does. A
// link the game did not hand over gets one error line, and what goes through it
// reaches nothing.
class GameLinks {
public:
    struct Links {
        Core::EventManager* event = nullptr;
        Core::ObservableData* data = nullptr;
        std::optional<Core::Handler<std::string>> signal;              // buttons' and triggers' texts
        std::optional<Core::Handler<Controls::JoystickSignal>> swipe;  // the joystick's values
        int (*savedLevel)(engine::Engine&) = nullptr;                  // the saved level number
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
