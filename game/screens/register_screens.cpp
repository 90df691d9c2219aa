/*
 * Adds the six component types of the game's screens to the engine's registry in one call, so that
 * a caller needs only this function and none of their headers.
 */
#include "game/screens/register_screens.h"

#include "engine/core/component_registry.h"
#include "game/screens/daily_calendar.h"
#include "game/screens/daily_screen.h"
#include "game/screens/level_map.h"
#include "game/screens/result_stars.h"
#include "game/screens/shop_screen.h"
#include "game/screens/star_row.h"

namespace Tagalong {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Add<DailyCalendar>();
    registry.Add<DailyScreen>();
    registry.Add<LevelMap>();
    registry.Add<ResultStars>();
    registry.Add<ShopScreen>();
    registry.Add<StarRow>();
}

}  // namespace Tagalong
