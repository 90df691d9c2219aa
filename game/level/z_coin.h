#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "toolkit/ui/collider_triggers.h"

namespace Tagalong {

// A coin on the board. It spins, and the runner's first touch takes it: remembered as
// taken for the level's retries, it bursts, plays its sound and goes. The signal that
// counts it ("get_coin") comes from the toolkit's collider trigger beside it.
class ZCoin : public KestrelTools::Controls::ZColliderTrigger {
    ENGINE_COMPONENT("Tagalong.ZCoin")
public:
    float spinSpeed = 180.0f;                   // degrees a second about the vertical, on the game's time
    engine::Ref<engine::SceneObject> look;      // what is hidden once the coin is taken
    engine::Ref<engine::ParticleSystem> burst;  // played once it is taken
    std::string sound = "coin";                 // the clip asked for on "sound_play"
    float removeAfter = 1.0f;                   // seconds from the touch until the object goes

    template <class F>
    static void SceneFields(F& field) {
        field("spinSpeed", &ZCoin::spinSpeed);
        field("look", &ZCoin::look);
        field("burst", &ZCoin::burst);
        field("sound", &ZCoin::sound);
        field("removeAfter", &ZCoin::removeAfter);
    }

    // Which coin of which level this is; a coin placed by no level is remembered nowhere.
    void Place(std::string level, int index);
    bool taken() const { return taken_; }

    void OnFrame() override;

private:
    void OnPlayer(engine::SceneObject& player) override;

    std::string level_;
    int index_ = -1;
    bool taken_ = false;
};

}  // namespace Tagalong
