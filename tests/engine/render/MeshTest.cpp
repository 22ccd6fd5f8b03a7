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

// The renderer culls the back faces of closed shapes, so each of their triangles must turn
// clockwise seen from outside (the engine's front-face winding); one flipped triangle is a hole.
TEST(MeshTest, ClosedPrimitivesTurnClockwiseSeenFromOutside) {
    for (PrimitiveMesh shape :
         {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule}) {
        SCOPED_TRACE(Mesh::Name(shape));
        EXPECT_TRUE(Mesh::IsClosed(shape));
        const Mesh& mesh = Mesh::Primitive(shape);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vector3& a = mesh.vertices[mesh.indices[t]].position;
            const Vector3& b = mesh.vertices[mesh.indices[t + 1]].position;
            const Vector3& c = mesh.vertices[mesh.indices[t + 2]].position;
            Vector3 turn = Vector3::Cross(b - a, c - a);
            // A triangle without area (at a pole) draws nothing and still costs a software GL.
            ASSERT_GE(turn.SqrMagnitude(), 1e-12f) << "triangle " << t / 3 << " has no area";
            Vector3 outward = (a + b + c) * (1.0f / 3.0f);
            ASSERT_LT(Vector3::Dot(turn, outward), 0.0f) << "triangle " << t / 3;
        }
    }
    EXPECT_FALSE(Mesh::IsClosed(PrimitiveMesh::Plane));
    EXPECT_FALSE(Mesh::IsClosed(PrimitiveMesh::Quad));
}

}  // namespace
}  // namespace engine
