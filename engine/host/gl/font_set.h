#pragma once
// One font at many pixel sizes: each size a text asks for is drawn from an atlas
// baked at most a quarter larger, so glyphs stay crisp. Atlases are baked on
// first use and kept.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/gl/font_atlas.h"
#include "engine/host/gl/texture.h"

namespace engine::gl {

class FontSet {
public:
    struct Face {
        FontAtlas atlas;
        std::unique_ptr<Texture> texture;
    };

    // Throws FontError naming the file when it cannot be read or is not a font.
    explicit FontSet(const std::string& path);

    const Face& For(float pixels);
    // The bake size that serves `pixels`.
    static float BakeSizeFor(float pixels);

private:
    static constexpr int kSizes = 14;
    std::vector<unsigned char> ttf_;
    std::string name_;
    std::array<std::unique_ptr<Face>, kSizes> faces_;
};

}  // namespace engine::gl
