/*
 * Keeps one mesh in GL buffers and draws it in one of two ways. Upload must come first: it fills
 * the vertex and index buffers and, for a small mesh, keeps a CPU copy. Draw streams the instances
 * into a third buffer for an instanced call, while DrawMerged hands the CPU copy to a MergedMesh
 * that places each instance itself. Until an upload both draw nothing. The GL context must be
 * current throughout, destruction included.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/MergedMesh.h"

namespace engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

void StreamBuffer(GLenum target, size_t& capacity, size_t bytes, const void* data) {
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: with 1000 bytes held, a request for 1200
        // makes 2000 and one for 5000 makes 5000. New storage drops the old contents, so callers
        // pass the whole data from offset 0.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

GpuMesh::GpuMesh() = default;

GpuMesh::~GpuMesh() {
    merged_.reset();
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
        // A matrix attribute takes one location per column: the model's four use 3 to 6, 16 bytes
        // apart, and the normal matrix's three use 7 to 9, 12 bytes apart.
        for (GLuint c = 0; c < 4; ++c)
            attribute(3 + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
        for (GLuint c = 0; c < 3; ++c)
            attribute(7 + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
        attribute(10, 4, offsetof(MeshInstance, color));
        attribute(11, 4, offsetof(MeshInstance, uv));
        // The vertex array remembers this binding, so later uploads reach the index buffer just by
        // binding the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_DYNAMIC_DRAW);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    // source_ stays at the same address, so only this count tells a MergedMesh that its placed
    // copies are stale.
    ++uploads_;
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
    StreamBuffer(GL_ARRAY_BUFFER, instanceCapacity_, instances.size() * sizeof(MeshInstance),
                 instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

size_t GpuMesh::DrawMerged(const std::vector<MeshInstance>& instances, MergedMesh* into, const Vector3* eye) {
    if (!CanMerge() || instances.empty()) return 0;
    if (!into) {
        if (!merged_) merged_ = std::make_unique<MergedMesh>();
        into = merged_.get();
    }
    return into->Draw(source_, uploads_, instances, eye);
}

}  // namespace engine
