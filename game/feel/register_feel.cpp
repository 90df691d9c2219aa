#include "game/feel/register_feel.h"

#include "engine/core/component_registry.h"
#include "game/feel/catch_feel.h"
#include "game/feel/player_settings.h"
#include "game/feel/result_hold.h"
#include "game/feel/runner_feel.h"
#include "game/feel/swipe_hint.h"

namespace Tagalong {

void RegisterFeelComponents(engine::ComponentRegistry& registry) {
    registry.Register<RunnerFeel>("RunnerFeel")
        .Field("body", &RunnerFeel::body)
        .Field("trail", &RunnerFeel::trail)
        .Field("dust", &RunnerFeel::dust)
        .Field("blockedSound", &RunnerFeel::blockedSound)
        .Field("bump", &RunnerFeel::bump);
    registry.Register<CatchFeel>("CatchFeel")
        .Field("burst", &CatchFeel::burst)
        .Field("sounds", &CatchFeel::sounds)
        .Field("comboText", &CatchFeel::comboText)
        .Field("comboColor", &CatchFeel::comboColor);
    registry.Register<ResultHold>("ResultHold")
        .Field("key", &ResultHold::key)
        .Field("panelKey", &ResultHold::panelKey)
        .Field("hold", &ResultHold::hold)
        .Field("sound", &ResultHold::sound);
    registry.Register<SwipeHint>("SwipeHint")
        .Field("fadeAfter", &SwipeHint::fadeAfter)
        .Field("fadeTime", &SwipeHint::fadeTime)
        .Field("countKey", &SwipeHint::countKey);
    registry.Register<PlayerSettings>("PlayerSettings");
}

}  // namespace Tagalong
