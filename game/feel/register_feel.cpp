/*
 * Registers the feel components with the engine's registry, each by its type.
 */
#include "game/feel/register_feel.h"

#include "engine/core/component_registry.h"
#include "game/feel/catch_feel.h"
#include "game/feel/finger_hint.h"
#include "game/feel/hint_card.h"
#include "game/feel/player_settings.h"
#include "game/feel/result_hold.h"
#include "game/feel/runner_feel.h"
#include "game/feel/swipe_hint.h"

namespace Tagalong {

// Add takes the type as a template argument, so a new component needs its header included above as
// well as a line here.
void RegisterFeelComponents(engine::ComponentRegistry& registry) {
    registry.Add<RunnerFeel>();
    registry.Add<CatchFeel>();
    registry.Add<ResultHold>();
    registry.Add<SwipeHint>();
    registry.Add<PlayerSettings>();
    registry.Add<HintCard>();
    registry.Add<FingerHint>();
}

}  // namespace Tagalong
