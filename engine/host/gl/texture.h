#pragma once
#include <cstdint>
#include <vector>

#include "engine/host/gl/gl_api.h"

namespace engine::gl {

// RGBA pixels, 8 bits a channel, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Coverage alone, one byte a pixel, rows from the top: glyph atlases.
struct AlphaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

struct Rgba8 {
    std::uint8_t r, g, b, a;
};

// A checkerboard of `cells` × `cells` squares over `size` × `size` pixels, `a` in the top-left square.
Image CheckerImage(int size, int cells, Rgba8 a, Rgba8 b);

// The next level of a mipmap chain, half as wide and high (at least 1): each texel
// filtered linearly from the texels around its centre, with weights in 256ths and
// rounding, as Mesa's software rasteriser blits it. Made here rather than by the
// driver, which compiles a blit shader for it: tens of milliseconds of the start.
Image HalfSize(const Image& image);
AlphaImage HalfSize(const AlphaImage& image);

class Texture {
public:
    enum class Wrap { Clamp, Repeat };
    // Smooth textures filter linearly between texels and mipmap levels.
    Texture(const Image& image, Wrap wrap, bool smooth);
    // One channel, sampled as red: a quarter of the memory of the same in colour.
    Texture(const AlphaImage& image, Wrap wrap, bool smooth);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Bind(int unit = 0) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every texel fully opaque: a surface of it in an opaque colour covers what is behind.
    bool opaque() const { return opaque_; }

private:
    template <class Pixels>
    void Upload(const Pixels& image, GLint format, GLenum layout, Wrap wrap, bool smooth);

    GLuint id_ = 0;
    int width_, height_;
    bool opaque_ = false;
};

}  // namespace engine::gl
