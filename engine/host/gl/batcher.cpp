/*
 * Collects quads on the CPU as six vertices each, grouped into batches, and sends them to OpenGL
 * in one upload per flush. Quad, Gradient and Text all end in Add, which decides whether a quad
 * joins the last batch or opens a new one. Flush then draws the batches in order, switching
 * programs and textures between them, and empties the lists for the next round.
 */
#include "engine/host/gl/batcher.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/gl/shader.h"

namespace engine::gl {

// Both names stay 0 until a flush has had something to draw. After that, the GL context that owns
// them must be current when the batcher is destroyed.
Batcher2D::~Batcher2D() {
    if (vbo_) DeleteBuffers(1, &vbo_);
    if (vao_) DeleteVertexArrays(1, &vao_);
}

void Batcher2D::Add(GLuint texture, Fill fill, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    glm::vec4 top, glm::vec4 bottom) {
    // Only the last batch may grow, because joining an earlier one would change what is painted
    // over what. Quads with textures A, A, B, A give three batches, with first/count 0/12, 12/6
    // and 18/6.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().fill != fill)
        batches_.push_back({texture, fill, vertices_.size(), 0});
    // Corners run a top-left, b top-right, c bottom-right, d bottom-left; the two triangles share
    // the diagonal from a to c.
    const SpriteVertex a{min, uvMin, top}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, top}, c{max, uvMax, bottom},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}, bottom};
    for (const SpriteVertex& v : {a, b, c, a, c, d}) vertices_.push_back(v);
    batches_.back().count += 6;
}

void Batcher2D::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    Add(texture, texture == kPlain ? Fill::Plain : Fill::Textured, min, max, uvMin, uvMax, color, color);
}

void Batcher2D::Gradient(glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom) {
    Add(kPlain, Fill::Plain, min, max, {0, 0}, {1, 1}, top, bottom);
}

void Batcher2D::Text(const FontAtlas& font, GLuint atlasTexture, std::string_view utf8, float size, TextBox box,
                     HAlign h, VAlign v, glm::vec4 color) {
    glyphs_.clear();
    font.LayoutInto(glyphs_, utf8, size, box, h, v);
    for (const GlyphQuad& q : glyphs_) Add(atlasTexture, Fill::Coverage, q.min, q.max, q.uvMin, q.uvMax, color, color);
}

void Batcher2D::Flush(const SpritePrograms& programs, int width, int height) {
    if (!vertices_.empty()) {
        if (!vao_) {
            GenVertexArrays(1, &vao_);
            BindVertexArray(vao_);
            GenBuffers(1, &vbo_);
            BindBuffer(GL_ARRAY_BUFFER, vbo_);
            // The buffer must be bound before this call, since vertex attributes attach to
            // whichever array buffer is bound when they are described.
            FloatAttribs<SpriteVertex>({{2, offsetof(SpriteVertex, position)},
                                        {2, offsetof(SpriteVertex, uv)},
                                        {4, offsetof(SpriteVertex, color)}});
        }
        BindVertexArray(vao_);
        BindBuffer(GL_ARRAY_BUFFER, vbo_);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
                   GL_STREAM_DRAW);
        // y down: the top row of pixels is y = 0
        const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
        // Uniform values belong to a program, so each one needs its own projection. The textured
        // program comes last and is therefore the one left in use, which the starting value of
        // `used` below depends on; reordering this list means changing that too.
        for (const Program* p : {&programs.plain, &programs.coverage, &programs.textured}) {
            p->Use();
            p->Set("uProjection", projection);
            if (p != &programs.plain) p->Set("uTexture", 0);
        }
        ActiveTexture(GL_TEXTURE0);
        const Program* used = &programs.textured;
        for (const Batch& b : batches_) {
            const Program& program = b.fill == Fill::Plain ? programs.plain
                : b.fill == Fill::Coverage                 ? programs.coverage
                                                           : programs.textured;
            if (used != &program) program.Use();
            used = &program;
            if (b.fill != Fill::Plain) BindTexture(GL_TEXTURE_2D, b.texture);
            DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        }
        BindVertexArray(0);
    }
    // Clearing keeps the vectors' storage, so later frames of similar size need few or no
    // allocations.
    vertices_.clear();
    batches_.clear();
}

}  // namespace engine::gl
