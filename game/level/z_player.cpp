#include "game/level/z_player.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/flow/reduced_motion.h"
#include "game/level/level_builder.h"

namespace Tagalong {

void ZPlayer::OnStart() { builder = engine().FindFirstObjectOfType<LevelBuilder>(); }

void ZPlayer::OnTriggerEnter(engine::Collider& other) {
    // a living bot's place among its group's children is its index in the builder's lists
    const int index = other.transform().GetSiblingIndex();
    if (builder) builder->KillBot(index);
    if (blood && !ReducedMotion(engine())) blood->Play(true);
}

}  // namespace Tagalong
