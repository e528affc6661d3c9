// The unit primitives: their size matches the engine's extents and every
// triangle faces outwards (the renderer culls back faces).

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/desktop/PrimitiveMesh.h"

namespace zd {
namespace {

// Builds each primitive and checks that its normals have unit length, that it fills its extents
// exactly and that its triangles are wound to agree with their normals.
TEST(PrimitiveMesh, SizesMatchTheExtentsAndTrianglesFaceOut) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        SCOPED_TRACE(static_cast<int>(type));
        const MeshData m = BuildPrimitive(type);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both bounds.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        // Extents are half sizes, so the mesh must also be centred on the origin.
        const glm::vec3 e = PrimitiveExtents(type);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(hi[k], e[k], 1e-3f);
            EXPECT_NEAR(lo[k], -e[k], 1e-3f);
        }
        int inward = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& c = m.vertices[m.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "no empty triangles";
            // The three normals together say which way is out; a cross product pointing against
            // them means the winding is reversed. Such triangles are counted to report one number
            // per shape.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
}  // namespace zd
