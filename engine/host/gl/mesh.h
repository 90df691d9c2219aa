#pragma once
// Meshes for simple figures, built on the CPU and uploaded once.
// World axes: +x right, +y up, +z forward (away from the viewer). A triangle's
// corners a, b, c satisfy cross(b - a, c - a) · normal > 0.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/host/gl/gl_api.h"

namespace engine::gl {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A cube of side 1 centred on its origin.
MeshData BuildCube();
// A unit square in the x-z plane centred on its origin, facing +y.
MeshData BuildPlane();
// A sphere of radius 0.5.
MeshData BuildSphere(int segments = 24, int rings = 12);
// A capsule along y, `height` tall overall, of the given radius (height >= 2 × radius).
MeshData BuildCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 12);

// A mesh in GL buffers.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace engine::gl
