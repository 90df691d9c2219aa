#pragma once
#include <memory>

#include "engine/core/component.h"
#include "game/race/bot_info.h"
#include "toolkit/core/references.h"

namespace Modules::RaceTools::Scripts {

// A ranked board of racers, fastest first: its children are the rows, each with
// a ZScoreboardEntry. Bound globally, so it unbinds itself when it goes away; bound
// from its wake, so the reset that ends every level load reaches the new board.
class ZScoreboard : public engine::Component {
    ENGINE_COMPONENT("Modules.RaceTools.Scripts.ZScoreboard")
public:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void ResetScoreboard(const KestrelTools::Core::AnyObject& obj);
    void BuildScoreboard(const std::shared_ptr<BotList>& list);
};

}  // namespace Modules::RaceTools::Scripts
