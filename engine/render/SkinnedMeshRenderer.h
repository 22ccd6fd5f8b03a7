#pragma once

#include <vector>

#include "engine/render/BlendShape.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh whose vertices move between the base shape and its blend shapes by weight; a shop
// door is a box whose "open" shape slides and squashes it aside.
class SkinnedMeshRenderer : public Renderer {
public:
    std::vector<BlendShape> blendShapes;

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // 0 for an index out of range, as there is no such shape to weigh.
    float GetBlendShapeWeight(int index) const;
    // Clamped to 0 to 100; an index out of range is reported and ignored.
    void SetBlendShapeWeight(int index, float weight);

    // The base mesh with every shape applied at its weight.
    Mesh BlendedMesh() const;
};

}  // namespace engine
