/*
 * Both contact callbacks lead to Touched, which filters by tag and passes the player's object to
 * OnPlayer; there each kind of trigger writes to the data store, signals the state machine or
 * messages the player.
 */
#include "toolkit/ui/collider_triggers.h"

#include "engine/physics/collider.h"
#include "toolkit/core/log.h"
#include "toolkit/ui/game_links.h"

namespace KestrelTools::Controls {

void ZColliderTrigger::Touched(engine::Collider& other) {
    if (other.object().tag() == "Player") OnPlayer(other.object());
}

void ZColliderData::OnPlayer(engine::SceneObject&) { GameLinks::Of(engine()).Data().Set<std::string>(key, value); }

void ZColliderFSM::OnPlayer(engine::SceneObject&) {
    Core::Log::TraceFormat(&object(), "{0} FSM.Signal({1})", *this, key);
    GameLinks::Of(engine()).Signal(key);
}

// The key travels as a std::string inside the std::any, so a receiver must cast to exactly that
// type.
void ZColliderMessage::OnPlayer(engine::SceneObject& player) { player.SendMessageUpwards("Message", std::any(key)); }

}  // namespace KestrelTools::Controls
