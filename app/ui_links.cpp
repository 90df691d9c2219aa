/*
 * Gathers one engine's game bus, store, state machine and saved level into the links that toolkit
 * components use; the bus and store are passed as pointers.
 */
#include "app/ui_links.h"

#include "game/flow/game.h"
#include "toolkit/core/handler.h"

namespace tagalong_app {

KestrelTools::GameLinks::Links GameUiLinks(engine::Engine& engine) {
    using KestrelTools::Controls::JoystickSignal;
    using KestrelTools::Core::Handler;
    using Fsm = Game::StateMachine;
    Fsm& fsm = Game::Fsm(engine);
    KestrelTools::GameLinks::Links links;
    links.event = &Game::Event(engine);
    links.data = &Game::Data(engine);
    links.signal = Handler<std::string>::Of<&Fsm::Signal<KestrelTools::Core::Text>>(&fsm);
    links.swipe = Handler<JoystickSignal>::Of<&Fsm::Signal<JoystickSignal>>(&fsm);
    // Reads the preferences of the engine it is handed at each call, so it captures nothing.
    links.savedLevel = [](engine::Engine& e) { return Game::Prefs(e).level; };
    return links;
}

}  // namespace tagalong_app
