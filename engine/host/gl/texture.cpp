/*
 * Builds checkerboard pixels in memory and uploads RGBA images as GL textures. The constructor
 * sets wrapping and filtering once and leaves the new texture bound on the active unit; the object
 * owns the GL id until it is destroyed.
 */
#include "engine/host/gl/texture.h"

#include <cstddef>

namespace engine::gl {

Image CheckerImage(int size, int cells, Rgba8 a, Rgba8 b) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // At least 1, so that more cells than pixels cannot make the divisions below divide by zero;
    // cells itself must not be 0.
    const int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 256 and 2 cells, cell is 128: pixel (200, 10) gives 1 + 0, odd, so b.
            Rgba8 c = ((x / cell + y / cell) % 2 == 0) ? a : b;
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

Texture::Texture(const Image& image, Wrap wrap, bool smooth) : width_(image.width), height_(image.height) {
    GenTextures(1, &id_);
    BindTexture(GL_TEXTURE_2D, id_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    if (smooth) {
        // Must follow the upload, since the smaller levels are built from level 0.
        GenerateMipmap(GL_TEXTURE_2D);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, and without them this texture would be
        // incomplete.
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
