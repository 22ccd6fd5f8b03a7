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

// A triangle whose plane passes this close to the eye (as the squared sine of the angle under
// which it is seen) is left for the GL to decide.
constexpr float EdgeOn = 1e-8f;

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

void MergedMesh::BuildPlanes(const Mesh& source) {
    planes_.clear();
    for (size_t t = 0; t + 2 < source.indices.size(); t += 3) {
        const Vector3& a = source.vertices[source.indices[t]].position;
        const Vector3 n = Vector3::Cross(source.vertices[source.indices[t + 1]].position - a,
                                         source.vertices[source.indices[t + 2]].position - a);
        planes_.push_back({{n.x, n.y, n.z}, Vector3::Dot(n, a), {a.x, a.y, a.z}});
    }
}

bool MergedMesh::Face(const Mesh& source, size_t k) {
    const size_t triangles = source.indices.size() / 3;
    uint8_t* drawn = &drawn_[k * triangles];
    bool changed = false;
    if (!culled_) {
        for (size_t t = 0; t < triangles; ++t) {
            changed = changed || drawn[t] != 1;
            drawn[t] = 1;
        }
        return changed;
    }
    // The eye in the copy's own space, scaled by |det A| of its 3 x 3 part A: the copy's normal
    // matrix is A's cofactors times det's sign, and cofactors transposed are det times A's
    // inverse. A plane's side of that eye is then |det A| times its side in the own space, and
    // front faces are those the eye lies behind there, mirrored copy or not.
    const float* m = placed_[k].model;
    const float* c = placed_[k].normal;
    const float ex = eye_.x - m[12], ey = eye_.y - m[13], ez = eye_.z - m[14];
    const float lx = c[0] * ex + c[1] * ey + c[2] * ez;
    const float ly = c[3] * ex + c[4] * ey + c[5] * ez;
    const float lz = c[6] * ex + c[7] * ey + c[8] * ez;
    const float det = m[0] * c[0] + m[1] * c[1] + m[2] * c[2];
    for (size_t t = 0; t < triangles; ++t) {
        const Plane& p = planes_[t];
        const float side = p.n[0] * lx + p.n[1] * ly + p.n[2] * lz - det * p.d;
        bool keep = side < 0.0f;
        if (!keep) {
            const float dx = lx - det * p.a[0], dy = ly - det * p.a[1], dz = lz - det * p.a[2];
            keep = side * side <= EdgeOn * (p.n[0] * p.n[0] + p.n[1] * p.n[1] + p.n[2] * p.n[2]) *
                                      (dx * dx + dy * dy + dz * dz);
        }
        changed = changed || drawn[t] != keep;
        drawn[t] = keep ? 1 : 0;
    }
    return changed;
}

void MergedMesh::BuildIndices(const Mesh& source) {
    const size_t per = source.vertices.size();
    const size_t triangles = source.indices.size() / 3;
    indices_.clear();
    for (size_t k = 0; k < placed_.size(); ++k) {
        const auto base = static_cast<uint32_t>(k * per);
        const uint8_t* drawn = &drawn_[k * triangles];
        for (size_t t = 0; t < triangles; ++t)
            if (drawn[t])
                indices_.insert(indices_.end(),
                                {base + source.indices[3 * t], base + source.indices[3 * t + 1],
                                 base + source.indices[3 * t + 2]});
    }
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices_.size() * sizeof(uint32_t),
                 indices_.data());
}

size_t MergedMesh::Draw(const Mesh& source, uint64_t revision, const std::vector<MeshInstance>& instances,
                        const Vector3* eye) {
    if (source.vertices.empty() || instances.empty()) return 0;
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
    const bool culled = eye != nullptr;
    const bool moved = culled != culled_ || (culled && *eye != eye_);
    culled_ = culled;
    if (eye) eye_ = *eye;
    bool facing = false;  // a triangle is drawn that was not, or the other way round
    if (&source != source_ || revision != revision_ || instances.size() != placed_.size()) {
        // The planes depend on the source alone, not on how many copies there are.
        if (&source != source_ || revision != revision_) BuildPlanes(source);
        source_ = &source;
        revision_ = revision;
        placed_ = instances;
        vertices_.resize(per * instances.size());
        drawn_.assign(source.indices.size() / 3 * instances.size(), 0);
        for (size_t k = 0; k < instances.size(); ++k) {
            Place(source, instances[k], &vertices_[k * per]);
            Face(source, k);
        }
        StreamBuffer(GL_ARRAY_BUFFER, vertexCapacity_, vertices_.size() * sizeof(Vertex), vertices_.data());
        facing = true;
    } else {
        // The same crowd as last time: place again only the copies that changed, and upload
        // each run of them on its own (a few copies moving far apart must not upload all the
        // others between them).
        for (size_t k = 0; k < instances.size();) {
            if (Same(instances[k], placed_[k])) {
                ++k;
                continue;
            }
            const size_t run = k;
            for (; k < instances.size() && !Same(instances[k], placed_[k]); ++k) {
                placed_[k] = instances[k];
                Place(source, instances[k], &vertices_[k * per]);
                if (!moved && Face(source, k)) facing = true;
            }
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(run * per * sizeof(Vertex)),
                            static_cast<GLsizeiptr>((k - run) * per * sizeof(Vertex)), &vertices_[run * per]);
        }
        if (moved)
            for (size_t k = 0; k < instances.size(); ++k)
                if (Face(source, k)) facing = true;
    }
    if (facing) BuildIndices(source);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return indices_.size() / 3;
}

}  // namespace engine
