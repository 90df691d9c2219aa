#include "engine/host/gl/texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {

Image CheckerImage(int size, int cells, Rgba8 a, Rgba8 b) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba8 c = ((x / cell + y / cell) % 2 == 0) ? a : b;
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

namespace {

// Where a texel of a level `to` wide samples the level `from` wide: the two texels
// around its centre and the second one's weight in 256ths.
struct Tap {
    int first, second, weight;
};

Tap TapFor(int x, int from, int to) {
    const float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float below = std::floor(u);
    const int first = static_cast<int>(below);
    return {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
            static_cast<int>((u - below) * 256.0f + 0.5f)};
}

int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

Image HalfSize(const Image& image) {
    Image half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    auto at = [&](int x, int y, int c) { return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]; };
    for (int y = 0; y < half.height; ++y) {
        const Tap ty = TapFor(y, image.height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const Tap tx = TapFor(x, image.width, half.width);
            for (int c = 0; c < 4; ++c) {
                const int top = Lerp(at(tx.first, ty.first, c), at(tx.second, ty.first, c), tx.weight);
                const int bottom = Lerp(at(tx.first, ty.second, c), at(tx.second, ty.second, c), tx.weight);
                half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(Lerp(top, bottom, ty.weight));
            }
        }
    }
    return half;
}

Texture::Texture(const Image& image, Wrap wrap, bool smooth) : width_(image.width), height_(image.height) {
    GenTextures(1, &id_);
    BindTexture(GL_TEXTURE_2D, id_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (smooth) {
        Image level = image;
        for (GLint n = 1; level.width > 1 || level.height > 1; ++n) {
            level = HalfSize(level);
            TexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       level.rgba.data());
        }
    }
    GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    if (smooth) {
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

Texture::~Texture() { DeleteTextures(1, &id_); }

void Texture::Bind(int unit) const {
    ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    BindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine::gl
