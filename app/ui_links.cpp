#include "app/ui_links.h"

#include "game/flow/game.h"

namespace tagalong_app {

KestrelTools::GameLinks::Links GameUiLinks() {
    KestrelTools::GameLinks::Links links;
    links.event = []() -> KestrelTools::Core::EventManager& { return Game::Event(); };
    links.data = []() -> KestrelTools::Core::ObservableData& { return Game::Data(); };
    links.signal = [](const std::string& s) { Game::Fsm().Signal(s); };
    links.signalJoystick = [](const KestrelTools::Controls::JoystickSignal& s) { Game::Fsm().Signal(s); };
    links.savedLevel = [] { return Game::Prefs().level; };
    return links;
}

}  // namespace tagalong_app
