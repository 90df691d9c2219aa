#pragma once
#include "engine/core/component.h"

namespace engine {
class Material;
}

namespace Tagalong {

// Repeats a scaled surface's texture once per two units instead of stretching it.
class TileMe : public engine::Component {
    ENGINE_COMPONENT("Tagalong.TileMe")
public:
    void OnStart() override;

private:
    engine::Material* mat = nullptr;  // the renderer's own copy
};

}  // namespace Tagalong
