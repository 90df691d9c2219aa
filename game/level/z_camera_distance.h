#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Tagalong {

// Zooms the main camera so that its view is as wide as the level asks ("camera_distance").
class ZCameraDistance : public engine::Component {
    ENGINE_COMPONENT("Tagalong.ZCameraDistance")
public:
    // Binds on waking: the level builder publishes the width when it starts.
    void OnWake() override;

private:
    void SetDistance(const float& d);

    engine::Ref<engine::Camera> cam;
};

}  // namespace Tagalong
