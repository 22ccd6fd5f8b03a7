#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The built-in shapes; sizes follow the usual engine primitives (unit box, sphere of radius
// 0.5, cylinder and capsule 2 tall, plane 10 x 10 facing up, quad 1 x 1 facing -z).
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangle geometry on the CPU; the renderer uploads it once per shape.
class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Round shapes come in levels of detail: level 0 is the full shape, each level after it has
    // fewer segments around and rings along, for shapes that cover few pixels. Flat shapes
    // have one level and give it for any. Built on first use and kept for the run.
    static constexpr int DetailLevels = 3;
    static const Mesh& Primitive(PrimitiveMesh shape, int detail = 0);
    // The most the triangles of a level stray from the smooth surface they stand for, in the
    // unscaled shape's units; 0 for flat shapes.
    static float SurfaceError(PrimitiveMesh shape, int detail);
    // The same in its two parts: from the segments around the y axis (a stray across it, in
    // the x-z plane) and from the rings along the profile.
    struct DetailError {
        float around;
        float along;
    };
    static DetailError SurfaceErrors(PrimitiveMesh shape, int detail);
    static bool HasDetailLevels(PrimitiveMesh shape) {
        return shape == PrimitiveMesh::Cylinder || shape == PrimitiveMesh::Sphere ||
               shape == PrimitiveMesh::Capsule;
    }

    static const char* Name(PrimitiveMesh shape);
    // A closed shape shows only the outside of its triangles, so their back faces can be culled;
    // the plane and the quad are seen from both sides.
    static bool IsClosed(PrimitiveMesh shape) {
        return shape != PrimitiveMesh::Plane && shape != PrimitiveMesh::Quad;
    }
    // Accepts the names Name() gives, any letter case; false for an unknown name.
    static bool FromName(const std::string& name, PrimitiveMesh& out);

private:
    void AddQuad(const Vector3& corner, const Vector3& u, const Vector3& v, const Vector3& normal);
    // A ring-and-segment surface of revolution around y: radius(t) and y(t) for t in [0, 1],
    // with rings at the given values of t (0 first, 1 last).
    void AddLathe(const std::vector<float>& ringsAt, int segments, float (*radius)(float),
                  float (*height)(float));
    static Mesh Build(PrimitiveMesh shape, int detail);
};

}  // namespace engine
