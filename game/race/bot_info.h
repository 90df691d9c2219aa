#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "toolkit/core/time_span.h"

namespace Modules::RaceTools::Scripts {

// A racer's identity and time, shared by whoever holds it.
class BotInfo {
public:
    std::shared_ptr<const engine::Sprite> flag;  // none when there is no flag to choose from
    std::string name;
    KestrelTools::Core::TimeSpan time;

    // A record with a random flag and the next name of the rotation.
    static std::shared_ptr<BotInfo> Create(engine::Engine& engine);

    // The engine's pools, filled on first use.
    static const std::vector<std::shared_ptr<const engine::Sprite>>& flags(engine::Engine& engine);
    static const std::vector<std::string>& names(engine::Engine& engine);

    std::string ToString() const { return "Modules.RaceTools.Scripts.BotInfo"; }

private:
    struct Pools;
    static Pools& pools(engine::Engine& engine);
    static std::string GetRandomName(engine::Engine& engine);
};

// What the data key "scoreboard" holds.
using BotList = std::vector<std::shared_ptr<BotInfo>>;

}  // namespace Modules::RaceTools::Scripts
