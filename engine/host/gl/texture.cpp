/*
 * Makes pixel images on the CPU and uploads them as GL textures along with their mipmap levels.
 * Both Texture constructors end in Upload, which sends the full-size image and, for a smooth
 * texture, halves it again and again down to a single texel. Colour and coverage images share that
 * path through the Bytes and Channels overloads, so the filtering is written once. The image
 * functions touch no GL state, while a Texture needs a current context from its construction to
 * its destruction.
 */
#include "engine/host/gl/texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {

Image CheckerImage(int size, int cells, Rgba8 a, Rgba8 b) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // Keeps the divisor below from being 0 when there are more cells than pixels; `cells` itself
    // must not be 0. A remainder adds a narrow extra column and row: 10 pixels in 3 cells give
    // squares of 3 and a strip of 1.
    const int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba8 c = ((x / cell + y / cell) % 2 == 0) ? a : b;
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

namespace {

// Where a texel of a level `to` wide samples the level `from` wide: the two texels
// around its centre and the second one's weight in 256ths.
struct Tap {
    // Both indices lie inside the level and may be equal at its edge; the weight runs from 0 to
    // 256.
    int first, second, weight;
};

// Maps the centre of texel x into the wider level. From 4 to 2, x = 0 gives u = 0.5: texels 0 and
// 1, weight 128. From 5 to 2, the taps are 0 and 1 at weight 192, then 3 and 4 at weight 64, so
// the middle texel is not read.
Tap TapFor(int x, int from, int to) {
    const float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float below = std::floor(u);
    const int first = static_cast<int>(below);
    // A side already 1 long has no second texel: the clamp makes both taps 0.
    return {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
            static_cast<int>(std::lround((u - below) * 256.0f))};
}

// Adding 128 before the shift rounds to the nearest: from 10 to 20 at weight 128 is 10 + (1408 >>
// 8) = 15. With weights of 0 to 256 the result stays between a and b, so it still fits a byte.
int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

// The pixels of an image as one byte a channel, and its channel count.
std::vector<std::uint8_t>& Bytes(Image& i) { return i.rgba; }
const std::vector<std::uint8_t>& Bytes(const Image& i) { return i.rgba; }
std::vector<std::uint8_t>& Bytes(AlphaImage& i) { return i.alpha; }
const std::vector<std::uint8_t>& Bytes(const AlphaImage& i) { return i.alpha; }
int Channels(const Image&) { return 4; }
int Channels(const AlphaImage&) { return 1; }

// Where channel `c` of texel (x, y) lies in an image `width` wide of `n` channels.
std::size_t At(int x, int y, int c, int width, int n) {
    // Widened before multiplying, so that a large image does not overflow int.
    const auto at = [](int v) { return static_cast<std::size_t>(v); };
    return (at(y) * at(width) + at(x)) * at(n) + at(c);
}

// Each side is halved on its own and stops at 1, so 5 × 1 becomes 2 × 1. The image must have at
// least one pixel, or the clamps in TapFor get an empty range.
template <class Pixels>
Pixels Halve(const Pixels& image) {
    const int n = Channels(image);
    Pixels half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    // The index of the row just past the last one is the size in bytes.
    Bytes(half).resize(At(0, half.height, 0, half.width, n));
    auto texel = [&](int x, int y, int c) { return Bytes(image)[At(x, y, c, image.width, n)]; };
    // a column's taps are the same on every row: worked out once, not once a texel
    std::vector<Tap> columns(static_cast<std::size_t>(half.width));
    for (int x = 0; x < half.width; ++x) columns[static_cast<std::size_t>(x)] = TapFor(x, image.width, half.width);
    for (int y = 0; y < half.height; ++y) {
        const Tap ty = TapFor(y, image.height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const Tap tx = columns[static_cast<std::size_t>(x)];
            for (int c = 0; c < n; ++c) {
                // Two blends along the row, then one between the rows, each rounded to a whole
                // value.
                const int top = Lerp(texel(tx.first, ty.first, c), texel(tx.second, ty.first, c), tx.weight);
                const int bottom = Lerp(texel(tx.first, ty.second, c), texel(tx.second, ty.second, c), tx.weight);
                Bytes(half)[At(x, y, c, half.width, n)] = static_cast<std::uint8_t>(Lerp(top, bottom, ty.weight));
            }
        }
    }
    return half;
}

}  // namespace

Image HalfSize(const Image& image) { return Halve(image); }
AlphaImage HalfSize(const AlphaImage& image) { return Halve(image); }

Texture::Texture(const Image& image, Wrap wrap, bool smooth) : width_(image.width), height_(image.height) {
    // Looks at every fourth byte, the alpha, and stops at the first one below 255.
    opaque_ = true;
    for (std::size_t i = 3; i < image.rgba.size() && opaque_; i += 4) opaque_ = image.rgba[i] == 255;
    Upload(image, GL_RGBA8, GL_RGBA, wrap, smooth);
}

// opaque_ keeps its default of false here, so a coverage texture does not claim to hide what is
// behind it.
Texture::Texture(const AlphaImage& image, Wrap wrap, bool smooth) : width_(image.width), height_(image.height) {
    Upload(image, GL_R8, GL_RED, wrap, smooth);
}

// Leaves the new texture bound on whichever unit was active.
template <class Pixels>
void Texture::Upload(const Pixels& image, GLint format, GLenum layout, Wrap wrap, bool smooth) {
    GenTextures(1, &id_);
    BindTexture(GL_TEXTURE_2D, id_);
    // Rows are packed without padding. The default alignment of 4 would read a one-channel row of
    // 6 pixels as 8 bytes and skew the image.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, format, image.width, image.height, 0, layout, GL_UNSIGNED_BYTE, Bytes(image).data());
    if (smooth && (image.width > 1 || image.height > 1)) {
        Pixels level = HalfSize(image);
        // Mipmap filtering needs the chain complete down to 1 × 1, or the texture counts as
        // incomplete. An 8 × 2 image adds 4 × 1, 2 × 1 and 1 × 1.
        for (GLint n = 1;; ++n) {
            TexImage2D(GL_TEXTURE_2D, n, format, level.width, level.height, 0, layout, GL_UNSIGNED_BYTE,
                       Bytes(level).data());
            if (level.width == 1 && level.height == 1) break;
            level = HalfSize(level);
        }
    }
    GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    if (smooth) {
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Must be set even for the plain case: GL's default minifying filter expects mipmaps,
        // which were not uploaded here.
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

Texture::~Texture() { DeleteTextures(1, &id_); }

// The unit stays active afterwards, so later texture calls act on it.
void Texture::Bind(int unit) const {
    ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    BindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine::gl
