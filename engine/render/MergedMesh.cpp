/*
 * Turns many copies of a small mesh into one vertex and index array and draws it with a single
 * plain call. Draw compares the request with what the buffers already hold: another mesh, revision
 * or number of copies rebuilds everything, otherwise only changed copies go through Place and are
 * uploaded. The CPU arrays, the list of placed instances and the GL buffers must therefore stay in
 * step.
 */
#include "engine/render/MergedMesh.h"

#include <cstddef>
#include <cstring>

namespace engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// MeshInstance is 33 floats with no padding, so comparing bytes is exact. Values that differ only
// in bits, such as 0 and -0, count as changed and merely cost another placing.
bool Same(const MeshInstance& a, const MeshInstance& b) {
    return std::memcmp(&a, &b, sizeof(MeshInstance)) == 0;
}

}  // namespace

MergedMesh::~MergedMesh() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

// Both matrices are column by column, with the translation in m[12] to m[14]. `out` needs room for
// every source vertex. Normals are not rescaled to unit length here.
void MergedMesh::Place(const Mesh& source, const MeshInstance& in, Vertex* out) const {
    const float* m = in.model;
    const float* n = in.normal;
    for (const MeshVertex& v : source.vertices) {
        const Vector3& p = v.position;
        const Vector3& q = v.normal;
        *out++ = {{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]},
                  {n[0] * q.x + n[3] * q.y + n[6] * q.z, n[1] * q.x + n[4] * q.y + n[7] * q.z,
                   n[2] * q.x + n[5] * q.y + n[8] * q.z},
                  {v.uv.x * in.uv[0] + in.uv[2], v.uv.y * in.uv[1] + in.uv[3]},
                  {in.color[0], in.color[1], in.color[2], in.color[3]}};
    }
}

void MergedMesh::Draw(const Mesh& source, uint64_t revision, const std::vector<MeshInstance>& instances) {
    if (source.vertices.empty() || instances.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t per = source.vertices.size();
    // The mesh is recognised by its address, and `revision` catches new vertices at the same
    // address. A changed count rebuilds too, since the index array covers exactly the placed
    // copies.
    if (&source != source_ || revision != revision_ || instances.size() != placed_.size()) {
        source_ = &source;
        revision_ = revision;
        placed_ = instances;
        vertices_.resize(per * instances.size());
        indices_.resize(source.indices.size() * instances.size());
        uint32_t* index = indices_.data();
        for (size_t k = 0; k < instances.size(); ++k) {
            Place(source, instances[k], &vertices_[k * per]);
            // Copy k owns the vertices from k * per on: with 4 vertices per copy, indices 0, 1, 2
            // of copy 2 become 8, 9, 10.
            const auto base = static_cast<uint32_t>(k * per);
            for (uint32_t i : source.indices) *index++ = base + i;
        }
        StreamBuffer(GL_ARRAY_BUFFER, vertexCapacity_, vertices_.size() * sizeof(Vertex), vertices_.data());
        StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices_.size() * sizeof(uint32_t),
                     indices_.data());
    } else {
        // The same crowd as last time: place again only the copies that changed, and upload
        // each run of them on its own (a few copies moving far apart must not upload all the
        // others between them).
        for (size_t k = 0; k < instances.size();) {
            if (Same(instances[k], placed_[k])) {
                ++k;
                continue;
            }
            // If copies 1, 2 and 4 of five changed, this uploads copies 1 and 2 together, then
            // copy 4 alone. The count is unchanged here, so every run fits the existing storage,
            // and the indices stay valid because only vertex values move.
            const size_t run = k;
            for (; k < instances.size() && !Same(instances[k], placed_[k]); ++k) {
                placed_[k] = instances[k];
                Place(source, instances[k], &vertices_[k * per]);
            }
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(run * per * sizeof(Vertex)),
                            static_cast<GLsizeiptr>((k - run) * per * sizeof(Vertex)), &vertices_[run * per]);
        }
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
