/*
 * Sets the texture's repeats once, at start: a surface scaled 10 by 4 gets 5 by 2, and later
 * scaling changes nothing.
 */
#include "game/level/tile_me.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace Tagalong {

void TileMe::OnStart() {
    auto* renderer = object().GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    mat = &renderer->material();
    const glm::vec3 scale = transform().localScale;
    mat->SetTextureScale("_MainTex", {scale.x * 0.5f, scale.z * 0.5f});
}

}  // namespace Tagalong
