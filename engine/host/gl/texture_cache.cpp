#include "engine/host/gl/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::gl {

namespace {

Image SpriteImage(const Sprite& s) { return Image{s.width, s.height, s.pixels}; }

// A white image of `size` pixels whose alpha is `coverage` (0 to 1) at each pixel's centre,
// given in half sizes from the middle with y up.
template <class F>
Image WhiteShape(int size, F coverage) {
    const auto n = static_cast<size_t>(size);
    Image img{size, size, std::vector<std::uint8_t>(n * n * 4, 255)};
    const float half = static_cast<float>(size) * 0.5f;
    for (size_t y = 0; y < n; ++y)
        for (size_t x = 0; x < n; ++x) {
            // image rows run top-down
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (half - static_cast<float>(y) - 0.5f) / half;
            img.rgba[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(std::clamp(coverage(dx, dy), 0.0f, 1.0f) * 255);
        }
    return img;
}

}  // namespace

Image BlobImage(int size) {
    return WhiteShape(size, [](float dx, float dy) {
        const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.55f, 0.0f, 1.0f);  // a flat core that
        return a * a * (3 - 2 * a);  // fades over its outer half
    });
}

Image StarImage(int size) {
    const float pixel = 2.0f / static_cast<float>(size);  // the soft edge, in half sizes
    return WhiteShape(size, [pixel](float dx, float dy) {
        constexpr float outer = 0.95f, inner = 0.42f, arm = 3.14159265f / 5.0f;  // half the angle between points
        // the angle from the nearest point; the edge from a point to a notch is a straight line
        const float fromTop = std::atan2(dx, dy) + arm;
        const float phi = std::fabs(fromTop - 2.0f * arm * std::floor(fromTop / (2.0f * arm)) - arm);
        const float edge = outer * inner * std::sin(arm) / (outer * std::sin(phi) + inner * std::sin(arm - phi));
        return (edge - std::sqrt(dx * dx + dy * dy)) / pixel;
    });
}

TextureCache::TextureCache()
    : white_(Image{1, 1, {255, 255, 255, 255}}, Texture::Wrap::Clamp, false),
      blob_(BlobImage(64), Texture::Wrap::Clamp, true),
      star_(StarImage(64), Texture::Wrap::Clamp, true) {}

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
