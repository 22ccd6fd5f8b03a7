/*
 * Answers whether a solid mesh blocks the view from an eye to a point. The constructor takes a
 * snapshot of the world: for each occluder a world box and a world-to-local matrix, so movement
 * after that is not seen. Near picks the occluders whose boxes meet a region, and Between runs the
 * exact test on those picks only. The picks are indices into one instance's list and mean nothing
 * to another instance.
 */
#include "app/tools/SceneOcclusion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/customers/CustomerController.h"
#include "game/money/CollectableMoney.h"

namespace app {

namespace {

using engine::Vector3;

// Mostly see-through meshes do not hide what is behind them.
constexpr float kSolidAlpha = 0.5f;

// Computed on the first request for a shape and then kept. Map nodes do not move, so references
// returned earlier stay valid as more shapes are added.
const SceneOcclusion::Box& LocalBounds(engine::PrimitiveMesh shape) {
    static std::map<engine::PrimitiveMesh, SceneOcclusion::Box> bounds;
    auto it = bounds.find(shape);
    if (it != bounds.end()) return it->second;
    SceneOcclusion::Box box;
    for (const engine::MeshVertex& v : engine::Mesh::Primitive(shape).vertices) box.Add(v.position);
    return bounds.emplace(shape, box).first->second;
}

// Walks up through the parents, so a mesh nested anywhere under a customer or money object is left
// out too.
bool PartOfTheCrowd(const engine::GameObject& object) {
    for (const engine::GameObject* g = &object; g; g = g->Parent())
        if (g->GetComponent<game::CustomerController>() || g->GetComponent<game::CollectableMoney>())
            return true;
    return false;
}

// Whether the segment from a to b meets the box (slab test over t in [0, 1]).
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const SceneOcclusion::Box& box) {
    // t0 to t1 is the stretch of the segment inside every slab so far. Going from x = 0 to 10 past
    // a box from 4 to 6 narrows it to 0.4 to 0.6.
    float t0 = 0.0f, t1 = 1.0f;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        // Parallel to this slab: dividing by d would be meaningless, so the start alone decides.
        if (std::fabs(d) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - from[i]) / d, far = (hi[i] - from[i]) / d;
        // A segment running towards negative values meets the high side first: from 10 to 0 the
        // same box gives 0.6 and 0.4, swapped here.
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

// The fraction along a to b at which it crosses the triangle, or a negative value.
float SegmentCrossesTriangle(const Vector3& a, const Vector3& b, const Vector3& p0, const Vector3& p1,
                             const Vector3& p2) {
    // Möller–Trumbore: solves a + t*d = p0 + u*e1 + v*e2 for t, u and v.
    const Vector3 d = b - a, e1 = p1 - p0, e2 = p2 - p0;
    const Vector3 h = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, h);
    // Near zero when the segment is parallel to the triangle or the triangle has no area. Either
    // sign passes, so triangles count from both sides.
    if (std::fabs(det) < 1e-12f) return -1.0f;
    const float inv = 1.0f / det;
    const Vector3 s = a - p0;
    const float u = Vector3::Dot(s, h) * inv;
    if (u < 0.0f || u > 1.0f) return -1.0f;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return -1.0f;
    // Not limited to the segment: the result can exceed 1 or be negative for a plane behind a, so
    // the caller checks the range.
    return Vector3::Dot(e2, q) * inv;
}

}  // namespace

// A new box starts inside out, so the first point becomes both of its corners.
void SceneOcclusion::Box::Add(const Vector3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

bool SceneOcclusion::Box::Overlaps(const Box& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
}

SceneOcclusion::SceneOcclusion(const engine::World& world) {
    for (engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled() || renderer->color.a < kSolidAlpha) continue;
        engine::GameObject& object = renderer->gameObject();
        if (PartOfTheCrowd(object)) continue;
        const engine::Matrix4 toWorld = object.transform().LocalToWorldMatrix();
        const Box& local = LocalBounds(renderer->mesh);
        Box world;
        // The three low bits of corner choose max or min per axis: 5 is binary 101, so max x, min
        // y, max z. The world box of a turned mesh can be larger than the mesh, which makes it a
        // first filter only.
        for (int corner = 0; corner < 8; ++corner)
            world.Add(toWorld.MultiplyPoint3x4({corner & 1 ? local.max.x : local.min.x,
                                                corner & 2 ? local.max.y : local.min.y,
                                                corner & 4 ? local.max.z : local.min.z}));
        occluders_.push_back({engine::Handle<engine::GameObject>(&object), renderer->mesh,
                              object.transform().WorldToLocalMatrix(), world});
    }
}

// For Between to miss nothing, region has to cover the whole lines to be tested, the eye included.
std::vector<size_t> SceneOcclusion::Near(const Box& region) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < occluders_.size(); ++i)
        if (occluders_[i].bounds.Overlaps(region)) out.push_back(i);
    return out;
}

engine::GameObject* SceneOcclusion::Between(const Vector3& eye, const Vector3& point,
                                            const std::vector<size_t>& candidates) const {
    // Stop a millimetre short, so that the surface a label is printed on does not count.
    const float length = Vector3::Distance(eye, point);
    if (length <= 0.002f) return nullptr;
    const Vector3 end = eye + (point - eye) * ((length - 0.001f) / length);
    engine::GameObject* nearest = nullptr;
    // Above the largest accepted t of 1, so the first hit is always taken.
    float nearestT = 2.0f;
    for (size_t i : candidates) {
        const Occluder& o = occluders_[i];
        if (!SegmentMeetsBox(eye, end, o.bounds)) continue;
        // The matrix keeps fractions along a line, so t values found in different local spaces can
        // be compared directly.
        const Vector3 a = o.toLocal.MultiplyPoint3x4(eye), b = o.toLocal.MultiplyPoint3x4(end);
        if (!SegmentMeetsBox(a, b, LocalBounds(o.shape))) continue;
        const engine::Mesh& mesh = engine::Mesh::Primitive(o.shape);
        for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            const float t = SegmentCrossesTriangle(a, b, mesh.vertices[mesh.indices[k]].position,
                                                   mesh.vertices[mesh.indices[k + 1]].position,
                                                   mesh.vertices[mesh.indices[k + 2]].position);
            if (t >= 0.0f && t <= 1.0f && t < nearestT) {
                nearestT = t;
                nearest = o.object.Get();
            }
        }
    }
    return nearest;
}

}  // namespace app
