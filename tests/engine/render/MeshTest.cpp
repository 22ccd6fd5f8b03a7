#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
    for (const Case& c : cases)
        for (int detail = 0; detail < Mesh::DetailLevels; ++detail) {
            const Mesh& mesh = Mesh::Primitive(c.shape, detail);
            SCOPED_TRACE(std::string(Mesh::Name(c.shape)) + " detail " + std::to_string(detail));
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
         {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule})
        for (int detail = 0; detail < Mesh::DetailLevels; ++detail) {
            SCOPED_TRACE(std::string(Mesh::Name(shape)) + " detail " + std::to_string(detail));
            EXPECT_TRUE(Mesh::IsClosed(shape));
            const Mesh& mesh = Mesh::Primitive(shape, detail);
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

// How far inside the smooth shape a point lies (negative outside).
float Depth(PrimitiveMesh shape, const Vector3& p) {
    switch (shape) {
        case PrimitiveMesh::Sphere:
            return 0.5f - p.Magnitude();
        case PrimitiveMesh::Capsule: {
            Vector3 axis{0, std::clamp(p.y, -0.5f, 0.5f), 0};
            return 0.5f - (p - axis).Magnitude();
        }
        default:
            return std::min(0.5f - std::sqrt(p.x * p.x + p.z * p.z), 1.0f - std::fabs(p.y));
    }
}

// The renderer swaps levels when the difference in their errors covers less than half a
// pixel, so each level must be coarser than the one before and stray from the smooth shape
// by at most its stated error, and by about that much (a loose figure would waste triangles).
TEST(MeshTest, CoarserLevelsHaveFewerTrianglesAndStrayNoMoreThanTheyState) {
    for (PrimitiveMesh shape : {PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule}) {
        EXPECT_TRUE(Mesh::HasDetailLevels(shape));
        size_t triangles = 0;
        float error = 0.0f;
        for (int detail = 0; detail < Mesh::DetailLevels; ++detail) {
            SCOPED_TRACE(std::string(Mesh::Name(shape)) + " detail " + std::to_string(detail));
            const Mesh& mesh = Mesh::Primitive(shape, detail);
            if (detail > 0) {
                EXPECT_LT(mesh.indices.size() / 3, triangles);
                EXPECT_GT(Mesh::SurfaceError(shape, detail), error);
            }
            triangles = mesh.indices.size() / 3;
            error = Mesh::SurfaceError(shape, detail);
            // The worst gaps lie in the middle of a face or of an edge (a quad's diagonal).
            float worst = 0.0f;
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                const Vector3& a = mesh.vertices[mesh.indices[t]].position;
                const Vector3& b = mesh.vertices[mesh.indices[t + 1]].position;
                const Vector3& c = mesh.vertices[mesh.indices[t + 2]].position;
                for (const Vector3& p :
                     {(a + b + c) * (1.0f / 3), (a + b) * 0.5f, (b + c) * 0.5f, (a + c) * 0.5f})
                    worst = std::max(worst, Depth(shape, p));
            }
            EXPECT_LE(worst, error + 1e-5f);
            EXPECT_GE(worst, 0.5f * error);
        }
    }
    for (PrimitiveMesh shape : {PrimitiveMesh::Box, PrimitiveMesh::Plane, PrimitiveMesh::Quad}) {
        EXPECT_FALSE(Mesh::HasDetailLevels(shape));
        EXPECT_EQ(&Mesh::Primitive(shape, 2), &Mesh::Primitive(shape));
        EXPECT_EQ(Mesh::SurfaceError(shape, 2), 0.0f);
    }
}

}  // namespace
}  // namespace engine
