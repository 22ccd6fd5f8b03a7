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
//
// Copies of a closed shape hand the GL only their triangles that face the eye: the back faces
// the GL would cull are left out before it spends anything on them (a software rasterizer pays
// for each triangle it is handed). Which ones face it is worked out again only for copies that
// changed, or for all when the eye moved; a triangle seen almost edge-on is left to the GL. The
// test is made in the shape's own space against its triangles' planes, worked out once, with the
// eye brought into that space once per copy: it reads no placed vertex.
class MergedMesh {
public:
    MergedMesh() = default;
    ~MergedMesh();
    MergedMesh(const MergedMesh&) = delete;
    MergedMesh& operator=(const MergedMesh&) = delete;

    // `revision` names the contents of `source`: a different one places every copy again.
    // `eye`, the world position a closed shape's copies are seen from; without it every
    // triangle is drawn. Returns the triangles handed to the GL.
    size_t Draw(const Mesh& source, uint64_t revision, const std::vector<MeshInstance>& instances,
                const Vector3* eye = nullptr);

private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };
    void Place(const Mesh& source, const MeshInstance& instance, Vertex* out) const;
    // Works out which triangles of copy `k` face the eye; true when any of them changed.
    bool Face(const Mesh& source, size_t k);
    void BuildIndices(const Mesh& source);
    void BuildPlanes(const Mesh& source);

    // A source triangle's plane in the shape's own space: normal n (not normalized), n . a for
    // a corner a, and that corner.
    struct Plane {
        float n[3];
        float d;
        float a[3];
    };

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
    // Per copy and source triangle: 1 when it is drawn.
    std::vector<uint8_t> drawn_;
    std::vector<Plane> planes_;  // per source triangle
    bool culled_ = false;        // the last draw had an eye
    Vector3 eye_;
};

}  // namespace engine
