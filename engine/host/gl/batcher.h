#pragma once
// 2D drawing in screen pixels (origin top-left): quads collected in order and
// drawn in as few calls as the texture changes allow. Quads of texture kPlain are
// a plain colour, drawn without sampling a texture, which a software rasteriser
// pays for on every pixel; text samples an atlas of coverage alone.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/host/gl/font_atlas.h"
#include "engine/host/gl/gl_api.h"

namespace engine::gl {

class Program;

// The programs a flush draws with, one for each way a quad is filled.
struct SpritePrograms {
    const Program& textured;  // a texture times the vertex colour
    const Program& plain;     // the vertex colour
    const Program& coverage;  // the vertex colour, its alpha times a one-channel texture
};

struct SpriteVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class Batcher2D {
public:
    static constexpr GLuint kPlain = 0;

    enum class Fill { Plain, Textured, Coverage };
    struct Batch {
        GLuint texture;
        Fill fill;
        size_t first, count;  // vertices
    };

    Batcher2D() = default;
    ~Batcher2D();
    Batcher2D(const Batcher2D&) = delete;
    Batcher2D& operator=(const Batcher2D&) = delete;

    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    // A plain quad shading from `top` to `bottom`.
    void Gradient(glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom);
    void Text(const FontAtlas& font, GLuint atlasTexture, std::string_view utf8, float size, TextBox box, HAlign h,
              VAlign v, glm::vec4 color);

    // Draws what was collected over a `width` × `height` pixel screen, then starts afresh.
    void Flush(const SpritePrograms& programs, int width, int height);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    // A screen-aligned quad as two triangles, coloured `top` along its top edge and `bottom` along its bottom one.
    void Add(GLuint texture, Fill fill, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 top,
             glm::vec4 bottom);

    std::vector<SpriteVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;  // kept between texts
    GLuint vao_ = 0, vbo_ = 0;       // made at the first flush
};

}  // namespace engine::gl
