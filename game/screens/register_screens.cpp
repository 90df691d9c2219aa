#include "game/screens/register_screens.h"

#include "engine/core/component_registry.h"
#include "game/screens/level_map.h"
#include "game/screens/result_stars.h"

namespace Tagalong {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<LevelMap>("LevelMap")
        .Field("tilePrefab", &LevelMap::tilePrefab)
        .Field("columns", &LevelMap::columns)
        .Field("pitch", &LevelMap::pitch)
        .Field("margin", &LevelMap::margin)
        .Field("nextColor", &LevelMap::nextColor)
        .Field("openColor", &LevelMap::openColor)
        .Field("lockedColor", &LevelMap::lockedColor)
        .Field("starColor", &LevelMap::starColor)
        .Field("noStarColor", &LevelMap::noStarColor);
    registry.Register<ResultStars>("ResultStars")
        .Field("earned", &ResultStars::earned)
        .Field("empty", &ResultStars::empty)
        .Field("delay", &ResultStars::delay)
        .Field("interval", &ResultStars::interval)
        .Field("popTime", &ResultStars::popTime)
        .Field("sound", &ResultStars::sound);
}

}  // namespace Tagalong
