#pragma once
// Whether the player asked for less motion (the pause screen's switch, or the system's wish
// while the player has not chosen): the effects leave out squash, shake and bursts.
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"

namespace Tagalong {

inline bool ReducedMotion(engine::Engine& engine) {
    return Game::Data(engine).Get(Keys::kSettingsReducedMotion, engine.application.prefersReducedMotion);
}

}  // namespace Tagalong
