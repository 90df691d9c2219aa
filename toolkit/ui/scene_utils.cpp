/*
 * Three small components that do their whole work in OnWake: one places a level template, one
 * publishes a component reference, one marks its object persistent.
 */
#include "toolkit/ui/scene_utils.h"

#include "engine/core/engine.h"
#include "toolkit/ui/game_links.h"

namespace KestrelTools::Utils {

int ZLevelPrefabLoader::IndexFor(int level, int count) {
    // Widened so that adding 1 to the largest int cannot overflow. The remainder keeps the sign of
    // the level: with count 4, level 3 gives 0, and level -3 gives -2, which becomes 2.
    const long long i = (static_cast<long long>(level) + 1) % count;
    return static_cast<int>(i < 0 ? i + count : i);
}

void ZLevelPrefabLoader::OnWake() {
    // Must come before IndexFor, which would otherwise divide by zero.
    if (levels.empty()) {
        engine().console.Error(ToString() + ": no level templates to place", &object());
        return;
    }
    const auto& chosen =
        levels[static_cast<size_t>(IndexFor(GameLinks::Of(engine()).SavedLevel(), static_cast<int>(levels.size())))];
    if (!chosen) {
        engine().console.Error(ToString() + ": the level template to place is missing", &object());
        return;
    }
    engine().Instantiate(*chosen, nullptr);
}

void ZLinkComponent::OnWake() { GameLinks::Of(engine()).Data().Set<engine::Ref<engine::Component>>(key, value); }

void ZSetDdou::OnWake() { engine().MarkPersistent(object()); }

}  // namespace KestrelTools::Utils
