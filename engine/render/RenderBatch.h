#pragma once

#include <memory>
#include <vector>

#include "engine/render/MergedMesh.h"
#include "engine/render/MeshInstance.h"

namespace engine {

class GpuMesh;
class Texture;

// Copies of one mesh with one texture, drawn in one call.
struct RenderBatch {
    GpuMesh* mesh = nullptr;
    Texture* texture = nullptr;
    std::vector<MeshInstance> instances;
    // A closed shape draws only its front faces; a mirrored one (negative scale) winds the
    // other way.
    bool cull = false;
    bool mirrored = false;
    // The texture is plain white: the copies are drawn in their colour without sampling it.
    bool plain = false;
    // The placed copies of a batch kept from frame to frame, when it is drawn merged.
    std::unique_ptr<MergedMesh> merged = nullptr;
};

}  // namespace engine
