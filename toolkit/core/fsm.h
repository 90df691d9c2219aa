#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "toolkit/core/log.h"
#include "toolkit/core/references.h"
#include "toolkit/core/text_form.h"
#include "toolkit/core/typed_names.h"

namespace engine {
class Engine;
}

namespace KestrelTools::Core {

// A state machine over a context class C, running on one engine. It keeps no list
// of states: callers make a fresh state object for every transition and hand it to Go.
template <class C>
class FSM {
public:
    explicit FSM(engine::Engine& engine) : engine_(engine) {}

    // The engine its states work with.
    engine::Engine& engine() const { return engine_; }

    class AState {
    public:
        virtual ~AState() = default;
        virtual void Enter() {}
        virtual void Exit() {}
        // The full class name ("States.SLobby"): the state's text form.
        virtual std::string ToString() const = 0;

        FSM* Fsm = nullptr;  // the machine that last entered this state
    };

    template <class T>
    class ISignalHandler {
    public:
        virtual ~ISignalHandler() = default;
        virtual void Signal(const T& signal) = 0;
    };

    void Go(std::shared_ptr<AState> newState) {
        if (!newState) return;
        Log::InfoFormat("FSM.Go {0}", *newState);
        // kept alive here: a state may go on to another state from its own Enter
        std::shared_ptr<AState> old = currentState_;
        if (old) old->Exit();
        currentState_ = newState;
        newState->Fsm = this;
        newState->Enter();
    }

    // Texts given as literals are string signals.
    void Signal(const char* signal) { Signal<std::string>(std::string(signal)); }
    void Signal(const SignalName<std::string>& signal) { Signal<std::string>(std::string(signal.text())); }

    // A Text, as the bus carries texts, is a string signal; none sends nothing.
    template <class T>
    void Signal(const T& signal) {
        if constexpr (std::is_same_v<T, Text>) {
            if (signal) Signal<std::string>(*signal);
        } else {
            std::shared_ptr<AState> state = currentState_;
            if (auto* handler = dynamic_cast<ISignalHandler<T>*>(state.get())) {
                Log::TraceFormat(nullptr, "Signal {0}", signal);
                handler->Signal(signal);
                return;
            }
            if (Log::Level() <= Log::LogLevel::Trace)
                Log::Trace("State " + (state ? state->ToString() : std::string()) + " has no handler for " +
                           TextOf(signal));
        }
    }

    const std::shared_ptr<AState>& currentState() const { return currentState_; }

private:
    engine::Engine& engine_;
    std::shared_ptr<AState> currentState_;
};

}  // namespace KestrelTools::Core
