/*
 * Ties a bool event to a particle effect. Start-up finds the particle system and subscribes
 * SetValue under `key`, each event then plays or stops the effect, and destruction takes the
 * subscription back.
 */
#include "toolkit/ui/z_bind_particle_system.h"

#include "engine/render/particle_system.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/log.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Binders {

void ZBindParticleSystem::OnStart() {
    ps = OwnElement<engine::ParticleSystem>(*this, "a ParticleSystem");
    auto handler = Core::Handler<bool>::Of<&ZBindParticleSystem::SetValue>(this);
    if (global)
        GameLinks::Of(engine()).Event().BindGlobal<bool>(key, handler);
    else
        GameLinks::Of(engine()).Event().Bind<bool>(key, handler);
}

// The handler is built afresh from the same method and object, so `key` and `global` must still
// hold what OnStart bound with.
void ZBindParticleSystem::OnDestroyed() {
    auto handler = Core::Handler<bool>::Of<&ZBindParticleSystem::SetValue>(this);
    if (global)
        GameLinks::Of(engine()).Event().UnbindGlobal<bool>(key, handler);
    else
        GameLinks::Of(engine()).Event().Unbind<bool>(key, handler);
}

void ZBindParticleSystem::SetValue(bool value) {
    Core::Log::TraceFormat(&object(), "{0}: {1} = {2}", *this, key, value);
    if (!ps) return;
    if (value)
        ps->Play(true);
    else
        ps->Stop(true, true);
}

}  // namespace KestrelTools::Binders
