/*
 * Adds the racer figure, the scoreboard and its row component to the component registry that the
 * caller passes in.
 */
#include "game/race/register_race.h"

#include "engine/core/component_registry.h"
#include "game/race/race_member.h"
#include "game/race/scoreboard.h"
#include "game/race/scoreboard_entry.h"

namespace Modules::RaceTools::Scripts {

void RegisterRaceComponents(engine::ComponentRegistry& registry) {
    registry.Add<ZRaceMember>();
    registry.Add<ZScoreboard>();
    registry.Add<ZScoreboardEntry>();
}

}  // namespace Modules::RaceTools::Scripts
