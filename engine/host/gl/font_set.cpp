/*
 * Keeps the font's bytes and bakes an atlas with its texture for a size step when text first needs
 * it. Sizes map to a fixed ladder of steps, which bounds how many atlases can exist.
 */
#include "engine/host/gl/font_set.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::gl {

namespace {
constexpr float kSmallest = 12.0f, kStep = 1.25f;

// For 20 pixels the steps 12, 15 and 18.75 are too small, so index 3 (23.4375, baked at 23)
// serves. Sizes beyond the ladder get its last step.
int SizeIndex(float pixels, int count) {
    int i = 0;
    for (float s = kSmallest; s < pixels && i < count - 1; s *= kStep) ++i;
    return i;
}
}  // namespace

FontSet::FontSet(const std::string& path) : name_(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot read the font " + path);
    ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    FontAtlas::Check(ttf_, name_);  // refuses a file that is not a font now rather than at the first label
}

float FontSet::BakeSizeFor(float pixels) {
    return std::round(kSmallest * std::pow(kStep, static_cast<float>(SizeIndex(pixels, kSizes))));
}

const FontSet::Face& FontSet::For(float pixels) {
    auto& face = faces_[static_cast<size_t>(SizeIndex(pixels, kSizes))];
    // If baking throws, the slot stays empty and the next call tries again.
    if (!face) {
        FontAtlas atlas = FontAtlas::FromMemory(ttf_, name_, BakeSizeFor(pixels));
        auto texture = std::make_unique<Texture>(atlas.TakeCoverage(), Texture::Wrap::Clamp, true);
        face = std::make_unique<Face>(Face{std::move(atlas), std::move(texture)});
    }
    return *face;
}

}  // namespace engine::gl
