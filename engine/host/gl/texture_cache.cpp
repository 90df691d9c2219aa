#include "engine/host/gl/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::gl {

namespace {
Image SpriteImage(const Sprite& s) { return Image{s.width, s.height, s.pixels}; }
}  // namespace

Image BlobImage(int size) {
    Image img{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255)};
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - d) / 0.55f, 0.0f, 1.0f);  // a flat core that fades over its outer half
            img.rgba[static_cast<size_t>(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * (3 - 2 * a) * 255);
        }
    return img;
}

TextureCache::TextureCache()
    : white_(Image{1, 1, {255, 255, 255, 255}}, Texture::Wrap::Clamp, false),
      blob_(BlobImage(64), Texture::Wrap::Clamp, true) {}

const Texture& TextureCache::Named(Engine& engine, const std::string& name) {
    if (name.empty()) return white_;
    auto it = named_.find(name);
    if (it == named_.end()) {
        std::unique_ptr<Texture> t;
        if (name == "checker")
            t = std::make_unique<Texture>(CheckerImage(256, 2, {255, 255, 255, 255}, {222, 228, 236, 255}),
                                          Texture::Wrap::Repeat, true);
        else if (auto sprite = LoadSprite(engine, name))
            t = std::make_unique<Texture>(SpriteImage(*sprite), Texture::Wrap::Repeat, true);
        it = named_.emplace(name, std::move(t)).first;
    }
    return it->second ? *it->second : white_;
}

const Texture& TextureCache::OfSprite(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return white_;
    auto it = sprites_.find(sprite.get());
    if (it == sprites_.end())
        it = sprites_
                 .emplace(sprite.get(),
                          std::make_pair(sprite,
                                         std::make_unique<Texture>(SpriteImage(*sprite), Texture::Wrap::Clamp, true)))
                 .first;
    return *it->second.second;
}

}  // namespace engine::gl
