#include "engine/host/gl/mesh.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::gl {

namespace {

// A face of four corners in order around `normal`, counter-clockwise seen from its front.
void AddQuad(MeshData& m, glm::vec3 normal, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Rows of rings around y, from the top (row 0) to the bottom; `ringAt(row)` gives
// the ring's height and radius.
template <class RingAt>
MeshData Lathe(int segments, int rows, RingAt ringAt) {
    MeshData m;
    for (int r = 0; r <= rows; ++r) {
        auto [y, radius, ny, nr] = ringAt(r);
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            glm::vec3 normal = glm::normalize(dir * nr + glm::vec3(0, ny, 0));
            m.vertices.push_back({dir * radius + glm::vec3(0, y, 0),
                                  normal,
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   1.0f - static_cast<float>(r) / static_cast<float>(rows)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            std::uint32_t b = a + stride;  // below a
            // a, a+1 run around the ring; together with b they wind outwards
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
        }
    return m;
}

struct Ring {
    float y, radius, ny, nr;
};

}  // namespace

MeshData BuildCube() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {0, 0, -1}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
    AddQuad(m, {0, 0, 1}, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});
    AddQuad(m, {1, 0, 0}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    AddQuad(m, {-1, 0, 0}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});
    AddQuad(m, {0, 1, 0}, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});
    AddQuad(m, {0, -1, 0}, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});
    return m;
}

MeshData BuildPlane() {
    MeshData m;
    const float h = 0.5f;
    // u along +x and v towards the viewer: an image lies on it the right way up
    AddQuad(m, {0, 1, 0}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h});
    return m;
}

MeshData BuildSphere(int segments, int rings) {
    return Lathe(segments, rings, [rings](int r) {
        float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        return Ring{0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar), std::sin(polar)};
    });
}

MeshData BuildCapsule(float radius, float height, int segments, int rings) {
    // half the rings make the top cap, half the bottom; the straight side joins them
    const int half = rings / 2 > 0 ? rings / 2 : 1;
    const float straight = std::fmax(0.0f, height * 0.5f - radius);
    return Lathe(segments, 2 * half + 1, [=](int r) {
        bool top = r <= half;
        int k = top ? r : r - 1;  // rows half and half+1 share the equator's angle
        float polar = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(2 * half);
        float y = radius * std::cos(polar) + (top ? straight : -straight);
        return Ring{y, radius * std::sin(polar), std::cos(polar), std::sin(polar)};
    });
}

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())) {
    GenVertexArrays(1, &vao_);
    BindVertexArray(vao_);
    GenBuffers(1, &vbo_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
    GenBuffers(1, &ibo_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
    FloatAttribs<Vertex>({{3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)}, {2, offsetof(Vertex, uv)}});
    BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    DeleteBuffers(1, &ibo_);
    DeleteBuffers(1, &vbo_);
    DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw() const {
    BindVertexArray(vao_);
    DrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    BindVertexArray(0);
}

}  // namespace engine::gl
