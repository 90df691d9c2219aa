/*
 * Declares a component that receives bool events under a name set in the scene and drives a
 * particle system through a reference.
 */
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/core/typed_names.h"

namespace engine {
class ParticleSystem;
}

namespace KestrelTools::Binders {

// Plays its particle system on a true event named `key`, stops and clears it on false.
class ZBindParticleSystem : public engine::Component, public Core::UsesNames {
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
    // The name is declared as a bool event, where the value binders declare a stored key they
    // read; kind and type must stay in step with what SetValue takes.
    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<bool>(Core::NameKind::Event, key, Core::kReceives));
    }

private:
    void SetValue(bool value);

    engine::Ref<engine::ParticleSystem> ps;
};

}  // namespace KestrelTools::Binders
