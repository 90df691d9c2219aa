#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Modules::RaceTools::Scripts {

// ZRaceMember, ZScoreboard and ZScoreboardEntry for scene files.
void RegisterRaceComponents(engine::ComponentRegistry& registry);

}  // namespace Modules::RaceTools::Scripts
