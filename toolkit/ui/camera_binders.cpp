/*
 * Moves a camera's transform toward a target taken from the data store, given directly or looked
 * up under a key. Both routes end in SetCameraTarget: one component records the target and closes
 * in on it each late frame, the other starts a timed move at once. Positions blend through Toward,
 * rotations through Nlerp.
 */
#include "toolkit/ui/camera_binders.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/game_links.h"

namespace KestrelTools::Utils {

using TransformRef = engine::Ref<engine::Transform>;

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    if (k >= 1.0f) return to;
    // q and -q are the same rotation; a negative dot means the blend would go the long way round,
    // so the end is negated.
    const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - k) + end * k);
}

namespace {
// p + (target - p)·k with k clamped to [0, 1], exactly on the target at k ≥ 1
glm::vec3 Toward(const glm::vec3& p, const glm::vec3& target, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k >= 1.0f ? target : p + k * (target - p);
}

// The transform stored under `key`, or `own` when none is.
TransformRef StoredTarget(const Core::Text& key, engine::Transform& own) {
    const TransformRef fallback(&own);
    return key ? GameLinks::Of(own.engine()).Data().Get<TransformRef>(*key, fallback) : fallback;
}
}  // namespace

void ZBindCameraFollow::OnWake() {
    _cameraTransform = &transform();
    GameLinks::Of(engine()).Data().Bind(Keys::kCameraTarget,
                                        Core::Handler<TransformRef>::Of<&ZBindCameraFollow::SetCameraTarget>(this));
    GameLinks::Of(engine()).Data().Bind(Keys::kCameraState,
                                        Core::Handler<std::string>::Of<&ZBindCameraFollow::SetCameraState>(this));
}

// A key with nothing stored makes the camera its own target, so the follow stops where it stands.
void ZBindCameraFollow::SetCameraState(const Core::Text& key) { SetCameraTarget(StoredTarget(key, transform())); }

void ZBindCameraFollow::SetCameraTarget(const TransformRef& newTarget) {
    // An empty reference leaves the previous target in force.
    if (newTarget) targetTransform = newTarget;
}

void ZBindCameraFollow::OnLateFrame() {
    engine::Transform* target = targetTransform.get();
    if (!target || !_cameraTransform) return;
    // At 60 frames a second k is about 0.05, a twentieth of the remaining way; a third of a second
    // or more lands on the target.
    const float k = engine().time.deltaTime * kRate;
    const glm::vec3 p = _cameraTransform->position();
    _cameraTransform->SetPosition(Toward(p, target->position(), k));
    _cameraTransform->SetRotation(Nlerp(_cameraTransform->rotation(), target->rotation(), k));
}

void ZBindCameraPos::OnWake() {
    // Set before the binds, because SetCameraTarget does nothing without it.
    _cameraTransform = &transform();
    GameLinks::Of(engine()).Data().Bind(Keys::kCameraTarget,
                                        Core::Handler<TransformRef>::Of<&ZBindCameraPos::SetCameraTarget>(this));
    GameLinks::Of(engine()).Data().Bind(Keys::kCameraState,
                                        Core::Handler<std::string>::Of<&ZBindCameraPos::SetCameraState>(this));
}

void ZBindCameraPos::SetCameraState(const Core::Text& key) { SetCameraTarget(StoredTarget(key, transform())); }

void ZBindCameraPos::SetCameraTarget(const TransformRef& newTarget) {
    if (!newTarget || !_cameraTransform) return;
    const glm::vec3 startPos = _cameraTransform->position();
    const glm::quat startRot = _cameraTransform->rotation();
    TransformRef camera = _cameraTransform;
    // not kept: a later re-targeting runs beside this move and, stepped after it, is what shows
    Core::EZ::Spawn(false)->Add(kDuration, [camera, target = newTarget, startPos, startRot](float t) {
        if (!camera || !target) return;
        // The blend starts from the captured pose, but the target is read at each step, so the
        // move heads for where it is now.
        const float c = Core::EZ::CubicOut(t);
        camera->SetPosition(Toward(startPos, target->position(), c));
        camera->SetRotation(Nlerp(startRot, target->rotation(), c));
    });
}

}  // namespace KestrelTools::Utils
