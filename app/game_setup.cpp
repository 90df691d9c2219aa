#include "app/game_setup.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "toolkit/core/log.h"

namespace tagalong_app {

engine::GameSetup MakeGameSetup() {
    engine::GameSetup setup;
    setup.firstScene = "Boot";
    setup.install = [](engine::Engine& engine) {
        engine::RegisterCoreComponents(engine::ComponentRegistry::Global());
        engine.AddAfterFirstSceneHook(&KestrelTools::Core::Log::Init);
    };
    return setup;
}

}  // namespace tagalong_app
