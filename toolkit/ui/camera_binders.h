#pragma once
// Camera helpers: targets arrive through "camera_target" (a transform) and
// "camera_state" (the key under which a transform is stored).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/core/references.h"

namespace KestrelTools::Utils {

// Eases toward its target every late frame, covering 3 × the scaled frame time
// of what is left; it stands still at time scale 0.
class ZBindCameraFollow : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZBindCameraFollow")
public:
    static constexpr float kRate = 3.0f;

    engine::Ref<engine::Transform> targetTransform;

    template <class F>
    static void SceneFields(F& field) {
        field("targetTransform", &ZBindCameraFollow::targetTransform);
    }

    void OnWake() override;
    void OnLateFrame() override;

private:
    void SetCameraTarget(const engine::Ref<engine::Transform>& newTarget);
    void SetCameraState(const Core::Text& key);

    engine::Ref<engine::Transform> _cameraTransform;
};

// Moves onto its target's pose in 1 s with a CubicOut ease, then stays.
class ZBindCameraPos : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZBindCameraPos")
public:
    static constexpr float kDuration = 1.0f;

    void OnWake() override;

private:
    void SetCameraTarget(const engine::Ref<engine::Transform>& newTarget);
    void SetCameraState(const Core::Text& key);

    engine::Ref<engine::Transform> _cameraTransform;
};

// The normalised linear blend of two rotations by k clamped to [0, 1], the short way round.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float k);

}  // namespace KestrelTools::Utils
