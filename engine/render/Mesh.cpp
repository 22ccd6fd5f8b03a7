#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr std::array<const char*, 6> kNames = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Quad"};

float SphereRadius(float t) {
    return 0.5f * std::sin(Mathf::PI * t);
}
float SphereHeight(float t) {
    return -0.5f * std::cos(Mathf::PI * t);
}

// Capsule profile: a half-sphere, a straight middle of height 1, a half-sphere, each over a
// third of t.
float CapsuleRadius(float t) {
    if (t < 1.0f / 3) return 0.5f * std::sin(Mathf::PI * 0.5f * t * 3);
    if (t > 2.0f / 3) return 0.5f * std::cos(Mathf::PI * 0.5f * (t - 2.0f / 3) * 3);
    return 0.5f;
}
float CapsuleHeight(float t) {
    if (t < 1.0f / 3) return -0.5f - 0.5f * std::cos(Mathf::PI * 0.5f * t * 3);
    if (t > 2.0f / 3) return 0.5f + 0.5f * std::sin(Mathf::PI * 0.5f * (t - 2.0f / 3) * 3);
    return -0.5f + (t - 1.0f / 3) * 3;
}

float CylinderRadius(float) {
    return 0.5f;
}
float CylinderHeight(float t) {
    return -1.0f + 2.0f * t;
}

struct Lathe {
    int segments;  // around the axis
    int rings;     // along the profile; a capsule's along each rounded end
};
// Per level of detail. A capsule's straight middle is one ring, whatever its ends have: rings
// across a straight part would only add triangles to the same surface. Two rings per rounded
// end are the fewest that still look round.
constexpr Lathe kCylinder[] = {{24, 1}, {12, 1}, {8, 1}};
constexpr Lathe kSphere[] = {{12, 8}, {8, 6}, {6, 4}};
constexpr Lathe kCapsule[] = {{12, 3}, {8, 2}, {6, 2}};

// The profile parameters of a capsule's rings: `ends` rings over each rounded end (the first
// and last thirds of the profile) and one over the straight middle.
std::vector<float> CapsuleRings(int ends) {
    std::vector<float> t;
    for (int r = 0; r <= ends; ++r) t.push_back(static_cast<float>(r) / static_cast<float>(3 * ends));
    for (int r = 0; r <= ends; ++r)
        t.push_back(2.0f / 3 + static_cast<float>(r) / static_cast<float>(3 * ends));
    return t;
}

std::vector<float> EvenRings(int rings) {
    std::vector<float> t;
    for (int r = 0; r <= rings; ++r) t.push_back(static_cast<float>(r) / static_cast<float>(rings));
    return t;
}

int Level(PrimitiveMesh shape, int detail) {
    return Mesh::HasDetailLevels(shape) ? std::clamp(detail, 0, Mesh::DetailLevels - 1) : 0;
}

// The gap between an arc of `angle` radians on a circle of radius 0.5 and its chord.
float Sagitta(float angle) {
    return 0.5f * (1.0f - std::cos(0.5f * angle));
}

}  // namespace

const char* Mesh::Name(PrimitiveMesh shape) {
    return kNames[static_cast<size_t>(shape)];
}

bool Mesh::FromName(const std::string& name, PrimitiveMesh& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        std::string known = kNames[i];
        if (known.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(known[c]));
        if (same) {
            out = static_cast<PrimitiveMesh>(i);
            return true;
        }
    }
    return false;
}

const Mesh& Mesh::Primitive(PrimitiveMesh shape, int detail) {
    static std::array<Mesh, kNames.size() * DetailLevels> cache;
    static std::array<bool, kNames.size() * DetailLevels> built{};
    const int level = Level(shape, detail);
    const size_t i = static_cast<size_t>(shape) * DetailLevels + static_cast<size_t>(level);
    if (!built[i]) {
        cache[i] = Build(shape, level);
        built[i] = true;
    }
    return cache[i];
}

Mesh::DetailError Mesh::SurfaceErrors(PrimitiveMesh shape, int detail) {
    const int level = Level(shape, detail);
    const float around = 2 * Mathf::PI;
    // A face's middle lies off the surface by both its arcs' gaps at most, where one leaves off
    // around the axis and the other along the profile.
    switch (shape) {
        case PrimitiveMesh::Cylinder:
            return {Sagitta(around / static_cast<float>(kCylinder[level].segments)), 0.0f};
        case PrimitiveMesh::Sphere: {
            const Lathe l = kSphere[level];
            return {Sagitta(around / static_cast<float>(l.segments)),
                    Sagitta(Mathf::PI / static_cast<float>(l.rings))};
        }
        case PrimitiveMesh::Capsule: {
            const Lathe l = kCapsule[level];
            return {Sagitta(around / static_cast<float>(l.segments)),
                    Sagitta(0.5f * Mathf::PI / static_cast<float>(l.rings))};
        }
        default:
            return {0.0f, 0.0f};
    }
}

float Mesh::SurfaceError(PrimitiveMesh shape, int detail) {
    const DetailError e = SurfaceErrors(shape, detail);
    return e.around + e.along;
}

void Mesh::AddQuad(const Vector3& corner, const Vector3& u, const Vector3& v, const Vector3& normal) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({corner, normal, {0, 0}});
    vertices.push_back({corner + u, normal, {1, 0}});
    vertices.push_back({corner + u + v, normal, {1, 1}});
    vertices.push_back({corner + v, normal, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddLathe(const std::vector<float>& ringsAt, int segments, float (*radius)(float),
                    float (*height)(float)) {
    auto base = static_cast<uint32_t>(vertices.size());
    const float h = 1e-3f;
    const auto rings = static_cast<int>(ringsAt.size()) - 1;
    for (float t : ringsAt) {
        float t0 = std::max(0.0f, t - h), t1 = std::min(1.0f, t + h);
        float dr = radius(t1) - radius(t0), dy = height(t1) - height(t0);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 radial{std::cos(a), 0, std::sin(a)};
            Vector3 normal = (radial * dy - Vector3::Up() * dr).Normalized();
            vertices.push_back({radial * radius(t) + Vector3{0, height(t), 0},
                                normal,
                                {static_cast<float>(s) / static_cast<float>(segments), t}});
        }
    }
    // A ring of radius 0 is a pole: the triangle with two corners on it has no area, and a
    // software rasterizer pays for it all the same.
    auto pole = [&](uint32_t r) { return std::fabs(radius(ringsAt[r])) < 1e-6f; };
    auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        const bool below = pole(r), above = pole(r + 1);
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + r * stride + s, b = a + stride;
            if (!below) indices.insert(indices.end(), {a, a + 1, b});
            if (!above) indices.insert(indices.end(), {a + 1, b + 1, b});
        }
    }
}

Mesh Mesh::Build(PrimitiveMesh shape, int detail) {
    Mesh m;
    switch (shape) {
        case PrimitiveMesh::Box:
            m.AddQuad({-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            m.AddQuad({0.5f, -0.5f, 0.5f}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
            m.AddQuad({0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
            m.AddQuad({-0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
            m.AddQuad({-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
            m.AddQuad({-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
            break;
        case PrimitiveMesh::Cylinder: {
            const int segments = kCylinder[detail].segments;
            m.AddLathe(EvenRings(kCylinder[detail].rings), segments, CylinderRadius, CylinderHeight);
            for (float y : {-1.0f, 1.0f}) {
                auto centre = static_cast<uint32_t>(m.vertices.size());
                Vector3 normal{0, y, 0};
                m.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
                for (int s = 0; s <= segments; ++s) {
                    float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                                          normal,
                                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
                }
                // Both caps turn clockwise seen from outside, so the bottom one runs the other way.
                for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                    uint32_t here = centre + 1 + s, next = centre + 2 + s;
                    if (y > 0)
                        m.indices.insert(m.indices.end(), {centre, here, next});
                    else
                        m.indices.insert(m.indices.end(), {centre, next, here});
                }
            }
            break;
        }
        case PrimitiveMesh::Sphere:
            m.AddLathe(EvenRings(kSphere[detail].rings), kSphere[detail].segments, SphereRadius,
                       SphereHeight);
            break;
        case PrimitiveMesh::Capsule:
            m.AddLathe(CapsuleRings(kCapsule[detail].rings), kCapsule[detail].segments, CapsuleRadius,
                       CapsuleHeight);
            break;
        case PrimitiveMesh::Plane:
            m.AddQuad({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
            break;
        case PrimitiveMesh::Quad:
            m.AddQuad({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            break;
    }
    return m;
}

}  // namespace engine
