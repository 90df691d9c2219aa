/*
 * Turns a coin a little each frame and, at the runner's first contact, takes it for good: the flag
 * is set first, then the coin is recorded, made untouchable and hidden, and its object is
 * destroyed after a delay. Place has to come before the touch, since the level and index are read
 * then.
 */
#include "game/level/z_coin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/flow/coin_memory.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/flow/reduced_motion.h"
#include "toolkit/core/ez.h"

namespace Tagalong {

void ZCoin::Place(std::string level, int index) {
    level_ = std::move(level);
    index_ = index;
}

void ZCoin::OnFrame() {
    const float angle = glm::radians(spinSpeed * engine().time.deltaTime);
    // Multiplying on the left turns the coin about its parent's vertical, so a tilted coin keeps
    // its tilt.
    transform().localRotation = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * transform().localRotation;
}

void ZCoin::OnPlayer(engine::SceneObject&) {
    if (taken_) return;
    taken_ = true;
    if (index_ >= 0) MarkCoinTaken(level_, index_);
    // no second contact: the trigger beside this counts the coin once
    for (auto* collider : object().GetComponents<engine::Collider>()) collider->SetEnabled(false);
    if (look) look->SetActive(false);
    if (burst && !ReducedMotion(engine())) burst->Play(true);
    Game::Event().Invoke(Events::kSoundPlay, sound);
    // The callback runs later, so it holds a Ref and tests it in case the coin has gone by then.
    const engine::Ref<engine::SceneObject> self(&object());
    KestrelTools::Core::EZ::SpawnPlay()->Wait(removeAfter)->Add([self, e = &engine()] {
        if (self) e->Destroy(*self);
    });
}

}  // namespace Tagalong
