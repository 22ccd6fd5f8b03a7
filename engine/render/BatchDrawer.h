#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Draws batches of mesh copies with the renderer's two vertex programs: one reads each copy's
// placement from per-instance inputs, the other draws copies already placed on the CPU (merged
// crowds, cheaper on a software rasterizer); each in a form that samples the batch's texture and
// one for batches in plain colour. Keeps the primitive meshes and counts what it drew.
class BatchDrawer {
public:
    // Builds the programs; false with one clear error.
    bool Initialize(std::string* error);
    // The light of the lit passes.
    void SetLight(const Vector3& direction, const Color& color, const Color& ambient);
    void BeginPass(const Matrix4& viewProjection, bool lit);
    // Where the pass is seen from: merged copies of closed shapes leave out the triangles that
    // face away from it. Without one (the default) every triangle is drawn.
    void SetEye(const Vector3& eye) {
        eye_ = eye;
        hasEye_ = true;
    }
    void ClearEye() { hasEye_ = false; }
    void Draw(RenderBatch& batch);
    void DrawAll(std::vector<RenderBatch>& batches, const Matrix4& viewProjection, bool lit);
    // The GL mesh of a primitive shape at a level of detail, made at first use.
    GpuMesh& Primitive(int shape, int detail = 0);

    void ResetCounts();
    // Draw calls since the counts were reset (instanced batches count once).
    int DrawCalls() const { return drawCalls_; }
    // Triangles handed to the GL since the counts were reset, before back faces are culled.
    size_t Triangles() const { return triangles_; }
    // Crowds of small meshes are placed on the CPU and drawn in one plain call (see
    // GpuMesh::DrawMerged).
    void SetMergeSmallMeshes(bool merge) { mergeSmallMeshes_ = merge; }
    // Large draws are flushed at once, so that a software rasterizer's drawing threads work on
    // them while the rest of the frame is prepared.
    void SetFlushLargeDraws(bool flush) { flushLargeDraws_ = flush; }

private:
    static constexpr size_t MergeFrom = 16;             // instances of one batch worth merging
    static constexpr size_t FlushAfterIndices = 12000;  // of one draw, over all its instances

    struct Program {
        ShaderProgram shader;
        GLint viewProjection = -1, lit = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    };
    Program instanced_;       // copies placed by per-instance inputs
    Program placed_;          // merged copies, placed on the CPU
    Program plainInstanced_;  // the same two for plain colour: no texture coordinates, no sampling
    Program plainPlaced_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> primitives_;  // by shape and detail
    int drawCalls_ = 0;
    size_t triangles_ = 0;
    Vector3 eye_;
    bool hasEye_ = false;
    bool mergeSmallMeshes_ = false;
    bool flushLargeDraws_ = false;
};

}  // namespace engine
