/*
 * Turns PNG files from the content folder into RGBA sprites. LoadSprite goes through the resource
 * cache, whose loader reads the bytes, hands them to DecodeSprite and reports a failure with the
 * file's path. Folder loads and scene fields use the same lookup. DecodeSprite itself only fills
 * in the reason and leaves the reporting to its caller.
 */
#include "engine/render/sprite.h"

#include <cstring>
#include <limits>

#include "engine/core/engine.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

namespace {
std::string LoadFailure(Engine& engine, const std::string& name, std::string& error) {
    return engine.resources.DisplayPath(name, ".png") + ": " + error;
}
}  // namespace

std::shared_ptr<Sprite> DecodeSprite(const std::string& bytes, const std::string& name, std::string& error) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes: 24 for
    // a 2 by 3 image.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    // Each side is widened before multiplying, so the product is not computed in int.
    sprite->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(sprite->pixels.data(), data, sprite->pixels.size());
    // The buffer belongs to stb_image and goes back through its own free, once the pixels are
    // copied out.
    stbi_image_free(data);
    return sprite;
}

std::shared_ptr<const Sprite> LoadSprite(Engine& engine, const std::string& name) {
    return engine.resources.Cached<const Sprite>("sprite:" + name, [&]() -> std::shared_ptr<const Sprite> {
        std::string error;
        auto bytes = engine.resources.LoadText(name, ".png");
        if (!bytes) {
            if (Resources::IsSafeName(name)) {  // a refused name already has its error line
                error = "no such sprite";
                engine.console.Error(LoadFailure(engine, name, error));
            }
            return nullptr;
        }
        auto sprite = DecodeSprite(*bytes, name, error);
        if (!sprite) engine.console.Error(LoadFailure(engine, name, error));
        return sprite;
    });
}

std::vector<std::shared_ptr<const Sprite>> LoadSprites(Engine& engine, const std::string& folder) {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const auto& name : engine.resources.List(folder, ".png"))
        if (auto s = LoadSprite(engine, name)) out.push_back(std::move(s));
    return out;
}

void FieldIO<std::shared_ptr<const Sprite>>::Read(const Json& j, std::shared_ptr<const Sprite>& v, LoadContext& ctx,
                                                  const std::string& place) {
    ReadAssetField(j, v, ctx, place, "sprite", &LoadSprite);
}

}  // namespace engine
