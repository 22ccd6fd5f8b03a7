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

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
