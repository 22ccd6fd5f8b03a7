#pragma once

#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

// Copies of one small mesh placed on the CPU into one plain mesh and drawn in one call (see
// GpuMesh::DrawMerged). The placed copies are kept from one draw to the next and only copies
// whose placement, colour or texture transform changed are placed and uploaded again, so a
// crowd that stands still (a building's money) costs neither. The vertices are in world space
// (position, normal, texture coordinate and colour at locations 0, 1, 2 and 10): drawn by a
// program that places nothing.
class MergedMesh {
public:
    MergedMesh() = default;
    ~MergedMesh();
    MergedMesh(const MergedMesh&) = delete;
    MergedMesh& operator=(const MergedMesh&) = delete;

    // `revision` names the contents of `source`: a different one places every copy again.
    void Draw(const Mesh& source, uint64_t revision, const std::vector<MeshInstance>& instances);

private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };
    void Place(const Mesh& source, const MeshInstance& instance, Vertex* out) const;

    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t vertexCapacity_ = 0;  // bytes
    size_t indexCapacity_ = 0;
    const Mesh* source_ = nullptr;
    uint64_t revision_ = 0;
    std::vector<MeshInstance> placed_;  // the instances the buffers hold, in order
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
