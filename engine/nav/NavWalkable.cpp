#include "engine/nav/NavWalkable.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

bool NavWalkable::AppliesTo(const std::string& agentTypeName) const {
    return agentTypes.empty() ||
           std::find(agentTypes.begin(), agentTypes.end(), agentTypeName) != agentTypes.end();
}

void NavWalkable::AppendTriangles(NavBuildGeometry& geometry) const {
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    const Vector3 half = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        corner[i] = toWorld.MultiplyPoint3x4(center + local);
    }
    const Vector3 middle = toWorld.MultiplyPoint3x4(center);
    // Faces as corner indices (bit 0: +x, bit 1: +y, bit 2: +z).
    static constexpr int Faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : Faces) {
        const Vector3& a = corner[f[0]];
        const Vector3& b = corner[f[1]];
        const Vector3& c = corner[f[2]];
        const Vector3& d = corner[f[3]];
        Vector3 faceCenter = (a + b + c + d) * 0.25f;
        // Recast takes a face as walkable when cross(b - a, c - a) points up: orient each
        // face's normal outwards, whatever the object's rotation or mirroring.
        bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), faceCenter - middle) >= 0.0f;
        if (outward) {
            geometry.AddTriangle(a, b, c, walkable);
            geometry.AddTriangle(a, c, d, walkable);
        } else {
            geometry.AddTriangle(a, c, b, walkable);
            geometry.AddTriangle(a, d, c, walkable);
        }
    }
}

}  // namespace engine
