#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshInstance.h"

namespace engine {

class MergedMesh;

// Writes `bytes` into the buffer bound to `target`, growing its storage only when it is too
// small. Storage made anew every frame, of a size that changes with what is in view, leaves
// the driver's heap fragmented until memory grows with every frame.
void StreamBuffer(GLenum target, size_t& capacity, size_t bytes, const void* data);

// A mesh in GL buffers, drawn as any number of instances in one call.
class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // May be called again to replace the vertices (blend-shaped meshes do, every frame).
    void Upload(const Mesh& mesh);
    void Draw(const std::vector<MeshInstance>& instances);
    // The same picture as Draw, with every copy placed on the CPU into one plain draw. A
    // software rasterizer pays a fixed cost per instance of an instanced draw, which a crowd
    // of small meshes (a building's money) turns into most of the frame; for those meshes
    // this is much cheaper there. Needs a mesh of at most MaxMergedVertices vertices. `into`
    // keeps one crowd's placed copies from frame to frame; without it the mesh uses its own.
    // With an eye (a closed shape's copies), triangles facing away from it are left out.
    // Returns the triangles handed to the GL.
    size_t DrawMerged(const std::vector<MeshInstance>& instances, MergedMesh* into = nullptr,
                      const Vector3* eye = nullptr);
    static constexpr size_t MaxMergedVertices = 160;
    bool CanMerge() const { return !source_.vertices.empty(); }
    size_t IndexCount() const { return static_cast<size_t>(indexCount_); }

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    uint64_t uploads_ = 0;         // names the vertices for merged copies
    // Small meshes keep their vertices for DrawMerged.
    Mesh source_;
    std::unique_ptr<MergedMesh> merged_;
};

}  // namespace engine
