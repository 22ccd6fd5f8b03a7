#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void Set(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestOnBox(const Vector3& p, const Vector3& h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Minimum of a convex function on [0, 1]. Distances from a moving point on a segment to a
// convex set are convex, which covers every segment test below.
template <class F>
float MinimizeConvex(F f) {
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 48; ++i) {
        float m1 = lo + (hi - lo) / 3.0f;
        float m2 = hi - (hi - lo) / 3.0f;
        if (f(m1) <= f(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
}

float SegmentDistance(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
    return MinimizeConvex([&](float t) {
        Vector3 p = Vector3::LerpUnclamped(a0, a1, t);
        return (p - ClosestOnSegment(p, b0, b1)).Magnitude();
    });
}

// Entry distance of a ray into a sphere, for an origin outside it.
bool EnterSphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.SqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Entry distance into the side of the cylinder around segment ab, between its end planes.
bool EnterCylinder(const Vector3& o, const Vector3& d, const Vector3& pa, const Vector3& pb, float r,
                   float& t) {
    Vector3 ba = pb - pa;
    Vector3 oa = o - pa;
    float baba = ba.SqrMagnitude();
    if (baba <= 1e-12f) return false;
    float bard = Vector3::Dot(ba, d);
    float baoa = Vector3::Dot(ba, oa);
    float qa = baba - bard * bard;
    if (qa <= 1e-9f * baba) return false;  // parallel to the axis: only the caps can be hit
    float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
    float qc = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    if (h < 0.0f) return false;
    t = (-qb - std::sqrt(h)) / qa;
    float y = baoa + t * bard;
    return t >= 0.0f && y >= 0.0f && y <= baba;
}

// A capsule is the union of its cylinder and two end spheres: the first entry into the union
// is the first entry into any of them.
bool EnterCapsule(const Vector3& o, const Vector3& d, const Vector3& pa, const Vector3& pb, float r,
                  float& t) {
    float best = Infinity;
    float c;
    if (EnterCylinder(o, d, pa, pb, r, c)) best = std::min(best, c);
    if (EnterSphere(o, d, pa, r, c)) best = std::min(best, c);
    if (EnterSphere(o, d, pb, r, c)) best = std::min(best, c);
    t = best;
    return best < Infinity;
}

// Slab test in the box's frame, for an origin outside the box.
bool EnterBox(const Vector3& o, const Vector3& d, const Vector3& h, float& t, int& axis) {
    float tmin = -Infinity;
    float tmax = Infinity;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i);
        float di = Get(d, i);
        float hi = Get(h, i);
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di;
        float t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.0f) return false;
    t = tmin;
    return true;
}

// A box grown by r is the union of three boxes each grown along one axis and the twelve edges
// swept by r.
bool EnterRoundedBox(const Vector3& o, const Vector3& d, const Vector3& h, float r, float& t) {
    float best = Infinity;
    float c;
    int axis;
    for (int i = 0; i < 3; ++i) {
        Vector3 grown = h;
        Set(grown, i, Get(h, i) + r);
        if (EnterBox(o, d, grown, c, axis)) best = std::min(best, c);
    }
    for (int k = 0; k < 3; ++k) {
        int u = (k + 1) % 3;
        int v = (k + 2) % 3;
        for (int su = -1; su <= 1; su += 2) {
            for (int sv = -1; sv <= 1; sv += 2) {
                Vector3 e0;
                Set(e0, u, su * Get(h, u));
                Set(e0, v, sv * Get(h, v));
                Vector3 e1 = e0;
                Set(e0, k, -Get(h, k));
                Set(e1, k, Get(h, k));
                if (EnterCapsule(o, d, e0, e1, r, c)) best = std::min(best, c);
            }
        }
    }
    t = best;
    return best < Infinity;
}

Vector3 Axis(const Quaternion& q, int i) {
    return q * (i == 0 ? Vector3::Right() : (i == 1 ? Vector3::Up() : Vector3::Forward()));
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge pairs.
bool BoxesOverlap(const WorldShape& s, const WorldShape& t) {
    Vector3 as[3] = {Axis(s.rotation, 0), Axis(s.rotation, 1), Axis(s.rotation, 2)};
    Vector3 bs[3] = {Axis(t.rotation, 0), Axis(t.rotation, 1), Axis(t.rotation, 2)};
    Vector3 delta = t.center - s.center;
    auto separated = [&](const Vector3& axis) {
        if (axis.SqrMagnitude() < 1e-10f) return false;  // parallel edges: covered by the face axes
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += Get(s.halfExtents, i) * std::fabs(Vector3::Dot(as[i], axis));
            rb += Get(t.halfExtents, i) * std::fabs(Vector3::Dot(bs[i], axis));
        }
        return std::fabs(Vector3::Dot(delta, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(as[i]) || separated(bs[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(as[i], bs[j]))) return false;
    return true;
}

bool RoundedBoxOverlap(const WorldShape& rounded, const WorldShape& box) {
    Quaternion inv = Quaternion::Inverse(box.rotation);
    Vector3 a = inv * (rounded.a - box.center);
    Vector3 b = inv * (rounded.b - box.center);
    float d = MinimizeConvex([&](float t) {
        Vector3 p = Vector3::LerpUnclamped(a, b, t);
        return (p - ClosestOnBox(p, box.halfExtents)).Magnitude();
    });
    return d <= rounded.radius;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    return Capsule(center, center, radius);
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Rounded;
    s.a = a;
    s.b = b;
    s.radius = radius;
    s.center = (a + b) * 0.5f;
    return s;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

Bounds WorldShape::WorldBounds() const {
    if (kind == Kind::Rounded) {
        return Bounds{{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
                      {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}}
            .Expanded(radius);
    }
    // Half size along each world axis: |R| times the half extents, R the rotation matrix.
    const Quaternion& q = rotation;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const Vector3& h = halfExtents;
    Vector3 extent{
        std::fabs(1 - 2 * (yy + zz)) * h.x + std::fabs(2 * (xy - wz)) * h.y + std::fabs(2 * (xz + wy)) * h.z,
        std::fabs(2 * (xy + wz)) * h.x + std::fabs(1 - 2 * (xx + zz)) * h.y + std::fabs(2 * (yz - wx)) * h.z,
        std::fabs(2 * (xz - wy)) * h.x + std::fabs(2 * (yz + wx)) * h.y + std::fabs(1 - 2 * (xx + yy)) * h.z};
    return {center - extent, center + extent};
}

bool WorldShape::Cast(const Vector3& origin, const Vector3& direction, float castRadius, float maxDistance,
                      float& distance, Vector3& normal) const {
    // The formulas lose precision far from the shape, so they start from a point just before
    // its bounding sphere and the skipped length is added back.
    float reach =
        (kind == Kind::Rounded ? (b - a).Magnitude() * 0.5f + radius : halfExtents.Magnitude()) + castRadius;
    float skip = std::max(0.0f, Vector3::Dot(center - origin, direction) - reach);
    Vector3 start = origin + direction * skip;
    float t = 0.0f;
    if (kind == Kind::Rounded) {
        float r = radius + castRadius;
        if ((origin - ClosestOnSegment(origin, a, b)).Magnitude() < r) return false;
        if (!EnterCapsule(start, direction, a, b, r, t) || t + skip > maxDistance) return false;
        Vector3 p = start + direction * t;
        normal = (p - ClosestOnSegment(p, a, b)).Normalized();
    } else {
        Quaternion inv = Quaternion::Inverse(rotation);
        Vector3 o = inv * (start - center);
        Vector3 d = inv * direction;
        Vector3 local0 = inv * (origin - center);
        if ((local0 - ClosestOnBox(local0, halfExtents)).Magnitude() < castRadius) return false;
        Vector3 local;
        if (castRadius <= 0.0f) {
            int axis;
            if (!EnterBox(o, d, halfExtents, t, axis) || t + skip > maxDistance) return false;
            Set(local, axis, Get(d, axis) > 0.0f ? -1.0f : 1.0f);
        } else {
            if (!EnterRoundedBox(o, d, halfExtents, castRadius, t) || t + skip > maxDistance) return false;
            Vector3 p = o + d * t;
            local = (p - ClosestOnBox(p, halfExtents)).Normalized();
        }
        normal = rotation * local;
    }
    distance = t + skip;
    return true;
}

bool WorldShape::Overlap(const WorldShape& s, const WorldShape& t) {
    if (s.kind == Kind::Rounded && t.kind == Kind::Rounded)
        return SegmentDistance(s.a, s.b, t.a, t.b) <= s.radius + t.radius;
    if (s.kind == Kind::Box && t.kind == Kind::Box) return BoxesOverlap(s, t);
    return s.kind == Kind::Rounded ? RoundedBoxOverlap(s, t) : RoundedBoxOverlap(t, s);
}

}  // namespace engine
