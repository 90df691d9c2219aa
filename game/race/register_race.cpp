#include "game/race/register_race.h"

#include "engine/core/component_registry.h"
#include "game/race/race_member.h"
#include "game/race/scoreboard.h"
#include "game/race/scoreboard_entry.h"

namespace Modules::RaceTools::Scripts {

void RegisterRaceComponents(engine::ComponentRegistry& registry) {
    registry.Register<ZRaceMember>("ZRaceMember")
        .Field("name_label", &ZRaceMember::name_label)
        .Field("flag", &ZRaceMember::flag);
    registry.Register<ZScoreboard>("ZScoreboard");
    registry.Register<ZScoreboardEntry>("ZScoreboardEntry")
        .Field("flag", &ZScoreboardEntry::flag)
        .Field("name_label", &ZScoreboardEntry::name_label)
        .Field("score", &ZScoreboardEntry::score);
}

}  // namespace Modules::RaceTools::Scripts
