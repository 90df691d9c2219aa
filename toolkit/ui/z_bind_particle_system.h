#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace KestrelTools::Binders {

// Plays its particle system on a true event named `key`, stops and clears it on false.
class ZBindParticleSystem : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindParticleSystem")
public:
    std::string key;
    bool global = false;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZBindParticleSystem::key);
        field("global", &ZBindParticleSystem::global);
    }

    void OnStart() override;
    void OnDestroyed() override;

private:
    void SetValue(bool value);

    engine::Ref<engine::ParticleSystem> ps;
};

}  // namespace KestrelTools::Binders
