#pragma once
// An engine with the game's component types, its bus and store, and the timing
// service's runner; small builders for UI objects and a state that records signals.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game.h"
#include "tests/support/engine_fixture.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/log.h"

namespace ui_test {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Controls::JoystickState;

// The current state of Game's machine during a test: it keeps every signal.
class RecordingState : public Game::StateMachine::AState,
                       public Game::StateMachine::ISignalHandler<std::string>,
                       public Game::StateMachine::ISignalHandler<JoystickSignal> {
public:
    void Signal(const std::string& s) override { strings.push_back(s); }
    void Signal(const JoystickSignal& s) override { joystick.push_back(s); }
    std::string ToString() const override { return "Tests.RecordingState"; }

    std::vector<std::string> strings;
    std::vector<JoystickSignal> joystick;
};

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        tagalong_app::MakeGameSetup().install(engine);
        KestrelTools::Core::EZ::Init();
    }

    // A component made, configured, then woken, as the scene loader does.
    template <class T, class Configure>
    T& Add(engine::SceneObject& o, Configure configure) {
        auto& c = static_cast<T&>(o.AttachUnwoken(std::make_unique<T>()));
        configure(c);
        if (o.activeInHierarchy()) engine.Wake(c);
        return c;
    }
    template <class T>
    T& Add(engine::SceneObject& o) {
        return Add<T>(o, [](T&) {});
    }

    // A UI object (rect transform) under `parent`, or a root canvas when there is none.
    engine::SceneObject& Ui(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, std::make_unique<engine::RectTransform>(),
                                      parent ? &parent->transform() : nullptr);
        if (!parent) o.AddComponent<engine::Canvas>();
        return o;
    }
    static engine::RectTransform& Rect(engine::SceneObject& o) {
        return static_cast<engine::RectTransform&>(o.transform());
    }

    RecordingState& Record() {
        auto state = std::make_shared<RecordingState>();
        Game::Fsm().Go(state);
        return *state;
    }
    int TraceLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.rfind("warning: Trace:    ", 0) == 0 && l.find(part) != std::string::npos) ++n;
        return n;
    }
    void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(std::lround(s / dt)), dt); }

    KestrelTools::Core::ObservableData& Data() { return Game::Data(); }
};

}  // namespace ui_test
