#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"
#include "engine/render/particle_system.h"

namespace Tagalong {

class LevelBuilder;

// On the runner's figure: whatever enters its trigger is a bot, caught.
class ZPlayer : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT("Tagalong.ZPlayer")
public:
    engine::Ref<engine::ParticleSystem> blood;  // the burst at every catch

    template <class F>
    static void SceneFields(F& field) {
        field("blood", &ZPlayer::blood);
    }

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<LevelBuilder> builder;
};

}  // namespace Tagalong
