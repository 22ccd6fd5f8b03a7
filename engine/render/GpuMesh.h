#pragma once

#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/Mesh.h"

namespace engine {

// Per-copy values of an instanced draw: placement, normal transform, colour and the texture
// coordinate transform (scale xy, offset zw).
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
    float uv[4];
};

// A mesh in GL buffers, drawn as any number of instances in one call.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // May be called again to replace the vertices (blend-shaped meshes do, every frame).
    void Upload(const Mesh& mesh);
    void Draw(const std::vector<MeshInstance>& instances);
    // The same picture as Draw, with every copy placed on the CPU into one plain draw. A
    // software rasterizer pays a fixed cost per instance of an instanced draw, which a crowd
    // of small meshes (a building's money) turns into most of the frame; for those meshes
    // this is much cheaper there. Needs a mesh of at most MaxMergedVertices vertices.
    void DrawMerged(const std::vector<MeshInstance>& instances);
    static constexpr size_t MaxMergedVertices = 64;
    bool CanMerge() const { return !source_.vertices.empty(); }

private:
    struct MergedVertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };

    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    size_t mergedVertexCapacity_ = 0;
    size_t mergedIndexCapacity_ = 0;
    // Small meshes keep their vertices for DrawMerged.
    Mesh source_;
    GLuint mergedVao_ = 0;
    GLuint mergedVertexBuffer_ = 0;
    GLuint mergedIndexBuffer_ = 0;
    std::vector<MergedVertex> mergedVertices_;
    std::vector<uint32_t> mergedIndices_;
};

}  // namespace engine
