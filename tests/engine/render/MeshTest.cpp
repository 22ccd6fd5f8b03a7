#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Lighting depends on it: every primitive's normals are unit length and point outwards, and
// every index names a vertex. All built-in shapes are convex around their centre.
TEST(MeshTest, PrimitivesHaveOutwardUnitNormalsAndValidIndices) {
    struct Case {
        PrimitiveMesh shape;
        float halfHeight;  // the shape's extent along y, to check its size
    } cases[] = {{PrimitiveMesh::Box, 0.5f},    {PrimitiveMesh::Cylinder, 1.0f},
                 {PrimitiveMesh::Sphere, 0.5f}, {PrimitiveMesh::Capsule, 1.0f},
                 {PrimitiveMesh::Plane, 0.0f},  {PrimitiveMesh::Quad, 0.5f}};
    for (const Case& c : cases) {
        const Mesh& mesh = Mesh::Primitive(c.shape);
        SCOPED_TRACE(Mesh::Name(c.shape));
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
        float top = -1e9f;
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
            if (v.position.SqrMagnitude() > 1e-6f) {
                EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);
            }
            top = std::max(top, v.position.y);
        }
        EXPECT_NEAR(top, c.halfHeight, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
