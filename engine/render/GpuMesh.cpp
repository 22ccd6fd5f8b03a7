#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Writes `bytes` into the buffer bound to `target`, growing its storage only when it is too
// small. Storage made anew every frame, of a size that changes with what is in view, leaves
// the driver's heap fragmented until memory grows with every frame.
void Stream(GLenum target, size_t& capacity, size_t bytes, const void* data) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GpuMesh::~GpuMesh() {
    if (mergedVao_) {
        glDeleteVertexArrays(1, &mergedVao_);
        GLuint merged[] = {mergedVertexBuffer_, mergedIndexBuffer_};
        glDeleteBuffers(2, merged);
    }
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
}

void GpuMesh::Upload(const Mesh& mesh) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glGenBuffers(1, &instanceBuffer_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));

        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
        auto attribute = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, istride, Offset(offset));
            glVertexAttribDivisor(location, 1);
        };
        for (GLuint c = 0; c < 4; ++c)
            attribute(3 + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
        for (GLuint c = 0; c < 3; ++c)
            attribute(7 + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
        attribute(10, 4, offsetof(MeshInstance, color));
        attribute(11, 4, offsetof(MeshInstance, uv));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_DYNAMIC_DRAW);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    if (mesh.vertices.size() <= MaxMergedVertices)
        source_ = mesh;
    else
        source_ = Mesh{};
}

void GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
    if (!vao_ || instances.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    Stream(GL_ARRAY_BUFFER, instanceCapacity_, instances.size() * sizeof(MeshInstance), instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

void GpuMesh::DrawMerged(const std::vector<MeshInstance>& instances) {
    if (!CanMerge() || instances.empty()) return;
    if (!mergedVao_) {
        glGenVertexArrays(1, &mergedVao_);
        glGenBuffers(1, &mergedVertexBuffer_);
        glGenBuffers(1, &mergedIndexBuffer_);
        glBindVertexArray(mergedVao_);
        glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MergedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MergedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MergedVertex, uv)));
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MergedVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
    }
    const size_t per = source_.vertices.size();
    mergedVertices_.resize(per * instances.size());
    mergedIndices_.resize(source_.indices.size() * instances.size());
    MergedVertex* out = mergedVertices_.data();
    uint32_t* index = mergedIndices_.data();
    for (size_t k = 0; k < instances.size(); ++k) {
        const MeshInstance& in = instances[k];
        const float* m = in.model;
        const float* n = in.normal;
        for (const MeshVertex& v : source_.vertices) {
            const Vector3& p = v.position;
            const Vector3& q = v.normal;
            *out++ = {
                {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                 m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]},
                {n[0] * q.x + n[3] * q.y + n[6] * q.z, n[1] * q.x + n[4] * q.y + n[7] * q.z,
                 n[2] * q.x + n[5] * q.y + n[8] * q.z},
                {v.uv.x * in.uv[0] + in.uv[2], v.uv.y * in.uv[1] + in.uv[3]},
                {in.color[0], in.color[1], in.color[2], in.color[3]}};
        }
        const auto base = static_cast<uint32_t>(k * per);
        for (uint32_t i : source_.indices) *index++ = base + i;
    }
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    Stream(GL_ARRAY_BUFFER, mergedVertexCapacity_, mergedVertices_.size() * sizeof(MergedVertex),
           mergedVertices_.data());
    Stream(GL_ELEMENT_ARRAY_BUFFER, mergedIndexCapacity_, mergedIndices_.size() * sizeof(uint32_t),
           mergedIndices_.data());
    // The per-copy inputs read as constants: an identity placement and no texture transform.
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(3 + c, identity[c]);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib4fv(7 + c, identity[c]);
    glVertexAttrib4f(11, 1, 1, 0, 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mergedIndices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
