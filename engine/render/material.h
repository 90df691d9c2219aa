#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/field_io.h"

namespace engine {

// Surface settings a renderer draws with. Assets are shared by every renderer
// that names them; a renderer's own copy (Renderer::material) changes only itself.
class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;  // texture resource name; empty for none

    // Tiling of a texture property such as "_MainTex"; (1, 1) until set.
    void SetTextureScale(const std::string& property, const glm::vec2& scale) { scales_[property] = scale; }
    glm::vec2 GetTextureScale(const std::string& property) const;

private:
    std::map<std::string, glm::vec2> scales_;
};

// A material asset, content/NAME.json: {"color": [r, g, b, a], "texture": NAME,
// "textureScale": [x, y]}, every field optional. Loaded once per engine; null with
// an error line naming the file and place when missing or malformed.
std::shared_ptr<Material> LoadMaterial(Engine& engine, const std::string& name);

// Material fields in files: a material resource name, or null.
template <>
struct FieldIO<std::shared_ptr<Material>> {
    static void Read(const Json& j, std::shared_ptr<Material>& v, LoadContext& ctx, const std::string& place);
    static Json Write(const std::shared_ptr<Material>& v) { return WriteAssetField(v); }
};

}  // namespace engine
