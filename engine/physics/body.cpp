/*
 * Enters a body into the engine's PhysicsWorld when it wakes and takes it out when it is
 * destroyed.
 */
#include "engine/physics/body.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Body::TakesPart() const { return IsActiveAndEnabled() && !object().destroyed(); }

void Body::OnWake() { engine().Service<PhysicsWorld>().Add(*this); }
void Body::OnDestroyed() { engine().Service<PhysicsWorld>().Remove(*this); }

}  // namespace engine
