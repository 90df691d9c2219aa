/*
 * Fills the toolkit's table of links with small functions that forward to the Game services of one
 * engine.
 */
#include "app/ui_links.h"

#include "game/flow/game.h"

namespace tagalong_app {

KestrelTools::GameLinks::Links GameUiLinks(engine::Engine& engine) {
    KestrelTools::GameLinks::Links links;
    engine::Engine* e = &engine;
    // Each link looks its service up when called, so it can be installed early. The captured
    // pointer requires the engine to outlive the links.
    links.event = [e]() -> KestrelTools::Core::EventManager& { return Game::Event(*e); };
    links.data = [e]() -> KestrelTools::Core::ObservableData& { return Game::Data(*e); };
    links.signal = [e](const std::string& s) { Game::Fsm(*e).Signal(s); };
    links.signalJoystick = [e](const KestrelTools::Controls::JoystickSignal& s) { Game::Fsm(*e).Signal(s); };
    links.savedLevel = [e] { return Game::Prefs(*e).level; };
    return links;
}

}  // namespace tagalong_app
