/*
 * Keeps blend shape weights within 0 to 100 and bakes them into a copy of the primitive mesh.
 * BlendedMesh reads the weights afresh on each call and stores nothing, so a changed weight shows
 * in the next mesh it builds.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) return 0.0f;
    return blendShapes[static_cast<size_t>(index)].weight;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Error("blend shape index " + std::to_string(index) + " out of range (" +
                       std::to_string(BlendShapeCount()) + " shapes)",
                   this);
        return;
    }
    blendShapes[static_cast<size_t>(index)].weight = Mathf::Clamp(weight, 0.0f, 100.0f);
}

Mesh SkinnedMeshRenderer::BlendedMesh() const {
    Mesh out = Mesh::Primitive(mesh);
    for (MeshVertex& v : out.vertices) {
        Vector3 base = v.position;
        Vector3 normalScale{1, 1, 1};
        for (const BlendShape& s : blendShapes) {
            float t = s.weight / 100.0f;
            if (t <= 0) continue;
            Vector3 target = Vector3::Scale(base, s.scale) + s.offset;
            // Each shape's move is measured from `base`, not from the position moved so far, so
            // moves add up in whatever order. With base x 1, scale 0.5, offset 2 and weight 50,
            // the target is 2.5 and x becomes 1.75.
            v.position += (target - base) * t;
            Vector3 scale = Vector3::LerpUnclamped({1, 1, 1}, s.scale, t);
            normalScale = Vector3::Scale(normalScale, scale);
        }
        // A squashed axis tilts normals towards it: divide by the scale (inverse transpose).
        auto inv = [](float s) { return std::fabs(s) > 1e-4f ? 1.0f / s : 1e4f; };
        // An axis squashed flat gets the factor 1e4 instead of a division by zero.
        v.normal = Vector3{v.normal.x * inv(normalScale.x), v.normal.y * inv(normalScale.y),
                           v.normal.z * inv(normalScale.z)}
                       .Normalized();
    }
    return out;
}

}  // namespace engine
