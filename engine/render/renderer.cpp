/*
 * Gives a renderer its private material by copying the shared one on first request; later changes
 * to the shared asset do not reach that copy.
 */
#include "engine/render/renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_.reset();
}

Material& Renderer::material() {
    if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *own_;
}

}  // namespace engine
