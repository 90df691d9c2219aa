#include "app/game_setup.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"

namespace tagalong_app {

engine::GameSetup MakeGameSetup() {
    engine::GameSetup setup;
    setup.firstScene = "Boot";
    setup.install = [](engine::Engine&) {
        auto& registry = engine::ComponentRegistry::Global();
        engine::RegisterCoreComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
    };
    return setup;
}

}  // namespace tagalong_app
