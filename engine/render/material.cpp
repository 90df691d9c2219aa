/*
 * Loads materials from JSON by name through the engine's resource cache, and reads material fields
 * of scene files with the same loader. A missing file is reported and gives null. A ContentError
 * thrown while reading is reported and gives null too, so a half-read material is not handed out.
 */
#include "engine/render/material.h"

#include "engine/core/engine.h"
#include "engine/core/scene_file.h"

namespace engine {

glm::vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = scales_.find(property);
    // Looks up without inserting, so asking for an unset property adds no entry.
    return it == scales_.end() ? glm::vec2(1.0f) : it->second;
}

std::shared_ptr<Material> LoadMaterial(Engine& engine, const std::string& name) {
    // The prefix gives a material a different key from a sprite of the same name.
    return engine.resources.Cached<Material>("material:" + name, [&]() -> std::shared_ptr<Material> {
        std::string file = engine.resources.DisplayPath(name, ".json");
        auto text = engine.resources.LoadText(name, ".json");
        if (!text) {
            engine.console.Error(file + ": material not found");
            return nullptr;
        }
        try {
            Json j = ParseContentJson(*text, file);
            LoadContext ctx{engine, file, {}, {}};
            if (!j.is_object()) ctx.Fail("", "expected an object");
            auto m = std::make_shared<Material>();
            m->name = ResourceStem(name);
            glm::vec2 scale{1.0f};
            // Walks the keys the file holds rather than the ones expected, so an absent field
            // keeps its default and a misspelt one is noticed.
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "color")
                    FieldIO<glm::vec4>::Read(*it, m->color, ctx, "color");
                else if (it.key() == "texture")
                    FieldIO<std::string>::Read(*it, m->texture, ctx, "texture");
                else if (it.key() == "textureScale")
                    FieldIO<glm::vec2>::Read(*it, scale, ctx, "textureScale");
                else
                    ctx.Fail(it.key(), "unknown field \"" + it.key() + "\"");
            }
            // Set even when the file gives no scale; _MainTex then holds (1, 1).
            m->SetTextureScale("_MainTex", scale);
            return m;
        } catch (const ContentError& e) {
            engine.console.Error(e.what());
            return nullptr;
        }
    });
}

void FieldIO<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& v, LoadContext& ctx,
                                              const std::string& place) {
    ReadAssetField(j, v, ctx, place, "material", &LoadMaterial);
}

}  // namespace engine
