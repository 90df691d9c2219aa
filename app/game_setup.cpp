#include "app/game_setup.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace tagalong_app {

engine::GameSetup MakeGameSetup() {
    engine::GameSetup setup;
    setup.firstScene = "Boot";
    setup.install = [](engine::Engine&) { engine::RegisterCoreComponents(engine::ComponentRegistry::Global()); };
    return setup;
}

}  // namespace tagalong_app
