/*
 * Puts the built-in cube, plane, sphere and capsule through one loop that checks their index
 * count, unit normals, bounding box and winding. The loop knows a shape only by its name and half
 * extents, so another builder joins as a new row. Winding is judged against the normals stored at
 * a triangle's own corners, so flipping either one alone fails.
 */
#include "engine/host/gl/mesh.h"

#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::gl::MeshData;

TEST(Meshes, TrianglesWindOutwardsWithUnitNormalsAndStayInTheirBounds) {
    struct Case {
        std::string name;
        MeshData mesh;
        glm::vec3 half;  // half extents
    };
    const std::vector<Case> cases = {
        {"cube", engine::gl::BuildCube(), {0.5f, 0.5f, 0.5f}},
        {"plane", engine::gl::BuildPlane(), {0.5f, 0.0f, 0.5f}},
        {"sphere", engine::gl::BuildSphere(), {0.5f, 0.5f, 0.5f}},
        {"capsule", engine::gl::BuildCapsule(0.25f, 1.5f), {0.25f, 0.75f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& v = c.mesh.vertices;
        ASSERT_FALSE(c.mesh.indices.empty());
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        // The box starts inside out, so the first vertex replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& vert : v) {
            EXPECT_NEAR(glm::length(vert.normal), 1.0f, 1e-4f);
            lo = glm::min(lo, vert.position);
            hi = glm::max(hi, vert.position);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.half[a], 1e-4f);
            EXPECT_NEAR(lo[a], -c.half[a], 1e-4f);
        }
        int faces = 0;
        for (size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            ASSERT_LT(c.mesh.indices[i + 2], v.size());
            const auto &a = v[c.mesh.indices[i]], &b = v[c.mesh.indices[i + 1]], &d = v[c.mesh.indices[i + 2]];
            // Points to the side from which a, b, d run counter-clockwise: (1,0,0) × (0,1,0) is
            // (0,0,1).
            glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(n) < 1e-7f) continue;  // the poles' slivers
            ++faces;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
            // a closed round shape: its faces look away from its centre
            if (c.name == "sphere") {
                EXPECT_GT(glm::dot(n, a.position), 0.0f);
            }
        }
        // Fails a mesh whose triangles were all skipped as slivers, since no winding would have
        // been checked.
        EXPECT_GT(faces, 0);
    }
}

}  // namespace
