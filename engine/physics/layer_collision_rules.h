#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

// Scene data for the layer matrix: the layer pairs listed never touch while
// this component is awake. The matrix is per engine, so the rules stay until it is destroyed.
class LayerCollisionRules final : public Component {
    ENGINE_COMPONENT("Engine.LayerCollisionRules")
public:
    std::vector<glm::ivec2> ignore;  // pairs of layers, in files {"x": a, "y": b}

    template <class F>
    static void SceneFields(F& field) {
        field("ignore", &LayerCollisionRules::ignore);
    }

    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace engine
