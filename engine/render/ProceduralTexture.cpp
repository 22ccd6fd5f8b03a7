/*
 * Paints small square RGBA pictures from formulas, texel by texel. One table pairs each name with
 * a size and a function from (u, v) to a grey and an alpha, and generating, checking and listing
 * names all read that table, so a new row there is enough to add a texture. Patterns and posters
 * return opaque greys; shapes such as the circle and the hand build a signed distance and turn it
 * into a soft-edged alpha. Variation comes from hashing cell coordinates, not from a random
 * generator, so a name gives the same picture every time.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Defaults to opaque white. Painters may stray outside 0 to 1, since Generate clamps both values
// before it turns them into bytes.
struct Texel {
    float grey = 1.0f;
    float alpha = 1.0f;
};
using Painter = std::function<Texel(float u, float v)>;  // u, v in [0, 1)

// Unsigned arithmetic, so the large products wrap instead of overflowing.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Takes the low 16 bits over their largest value, so the result runs from 0 to 1 with both ends
// possible.
float Hash01(int x, int y) {
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xffffu) / 65535.0f;
}

// Coverage of a signed distance (negative inside) with a soft edge of about one texel.
float Cover(float distance, float texel) {
    // On the edge, distance 0 gives 0.5; half a texel inside gives 1 and half a texel outside
    // gives 0.
    return Mathf::Clamp01(0.5f - distance / texel);
}

// Signed distance to a box with half extents hx and hy, which already include the corner radius r.
// For hx 0.98 and r 0.4, the point (0.98, 0) has qx 0.4, so 0.4 + 0 - 0.4 = 0: on the edge.
float RoundedBox(float x, float y, float hx, float hy, float r) {
    float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a line from a to b with round ends of radius r. Clamping t holds the nearest
// point between the ends; a and b must differ, or the division is 0 / 0.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = Mathf::Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t) - r;
}

struct Entry {
    const char* name;
    int size;
    Painter paint;
};

// Shapes are painted in [-1, 1] coordinates.
Texel Shape(float distance, float grey = 1.0f) {
    // One texel is 2 / 128 wide in [-1, 1] coordinates, so entries that use this must be 128 in
    // size to keep a one-texel edge.
    return {grey, Cover(distance, 2.0f / 128)};
}
float X(float u) {
    return u * 2 - 1;
}
// The frame of a poster, in [-1, 1] coordinates.
bool PosterFrame(float x, float y) {
    return std::fabs(x) > 0.86f || std::fabs(y) > 0.9f;
}

// Built on the first call and kept, so the references handed out stay valid. The order here is the
// order of Names().
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"white", 4, [](float, float) { return Texel{}; }},
        {"checker", 64,
         [](float u, float v) {
             bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
             return Texel{odd ? 0.72f : 1.0f, 1};
         }},
        {"stripes", 64,
         [](float, float v) {
             return Texel{static_cast<int>(v * 8) % 2 ? 0.8f : 1.0f, 1};
         }},
        {"bricks", 64,
         [](float u, float v) {
             int row = static_cast<int>(v * 8);
             // Odd rows shift by half a brick. A brick is 16 x 8 texels, so the limits 0.06 and
             // 0.12 each leave one texel of mortar.
             float bu = u * 4 + (row % 2 ? 0.5f : 0.0f);
             float fu = bu - std::floor(bu), fv = v * 8 - static_cast<float>(row);
             bool mortar = fu < 0.06f || fv < 0.12f;
             float tint = 0.88f + 0.12f * Hash01(static_cast<int>(std::floor(bu)), row);
             return Texel{mortar ? 0.62f : tint, 1};
         }},
        {"noise", 64,
         [](float u, float v) {
             float x = u * 16, y = v * 16;
             int ix = static_cast<int>(x), iy = static_cast<int>(y);
             float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
             // Wrapping the lattice at 16 makes the last column blend into the first (16 % 16 =
             // 0), so the pattern tiles without a seam.
             auto at = [](int a, int b) { return Hash01(a % 16, b % 16); };
             float top = Mathf::LerpUnclamped(at(ix, iy + 1), at(ix + 1, iy + 1), fx);
             float bottom = Mathf::LerpUnclamped(at(ix, iy), at(ix + 1, iy), fx);
             return Texel{0.8f + 0.2f * Mathf::LerpUnclamped(bottom, top, fy), 1};
         }},
        {"grid", 64,
         [](float u, float v) {
             float fu = u * 4 - std::floor(u * 4), fv = v * 4 - std::floor(v * 4);
             return Texel{fu < 0.05f || fv < 0.05f ? 0.7f : 1.0f, 1};
         }},
        {"planks", 64,
         [](float u, float v) {
             int plank = static_cast<int>(u * 6);
             float fu = u * 6 - static_cast<float>(plank);
             // Nine whole waves along v, so the grain meets itself when tiled; the hash shifts it
             // per plank. The brightest sum is 0.86 + 0.1 + 0.04 = 1.
             float grain = 0.04f * std::sin((v * 3 + Hash01(plank, 7)) * 2 * Mathf::PI * 3);
             return Texel{fu < 0.05f ? 0.6f : 0.86f + 0.1f * Hash01(plank, 1) + grain, 1};
         }},
        {"circle", 128, [](float u, float v) { return Shape(std::hypot(X(u), X(v)) - 0.96f); }},
        {"ring", 128,
         [](float u, float v) { return Shape(std::fabs(std::hypot(X(u), X(v)) - 0.8f) - 0.16f); }},
        {"rounded", 128, [](float u, float v) { return Shape(RoundedBox(X(u), X(v), 0.98f, 0.98f, 0.4f)); }},
        {"coin", 128,
         [](float u, float v) {
             float r = std::hypot(X(u), X(v));
             float rim = std::fabs(r - 0.7f) < 0.07f ? 0.7f : 1.0f;
             return Shape(r - 0.96f, rim);
         }},
        {"hand", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             float palm = RoundedBox(x, y + 0.35f, 0.42f, 0.38f, 0.2f);
             float finger = Segment(x, y, -0.22f, -0.2f, -0.22f, 0.78f, 0.14f);
             float thumb = Segment(x, y, 0.3f, -0.2f, 0.62f, 0.1f, 0.13f);
             // The smallest of several distances is the union of their shapes.
             return Shape(std::min({palm, finger, thumb}));
         }},
        {"arrow", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             float shaft = RoundedBox(x, y + 0.35f, 0.2f, 0.55f, 0.05f);
             // The larger of two distances is their overlap: below the slanted sides that meet at
             // y = 0.9, and above the base at y = 0.1. The sides grow about 1.49 per unit, so the
             // 0.7 below brings them near a true distance and keeps the edge soft.
             float head = std::max(y - 0.9f + std::fabs(x) * 1.1f, -(y - 0.1f));
             return Shape(std::min(shaft, head * 0.7f));
         }},
        {"star", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             float a = std::atan2(x, y), r = std::hypot(x, y);
             float sector = 2 * Mathf::PI / 5;
             // k is 0 at a tip and 1 midway between two tips, and the radius goes from 0.95 to
             // 0.42 with it. Adding ten sectors keeps fmod's argument positive, as atan2 can go
             // down to -pi; angle 0 is straight up, so one tip points up.
             float k = std::fabs(std::fmod(a + 10 * sector + sector * 0.5f, sector) - sector * 0.5f) /
                       (sector * 0.5f);
             return Shape(r - Mathf::LerpUnclamped(0.95f, 0.42f, k));
         }},
        {"shine", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             float r = std::hypot(x, y), a = std::atan2(y, x);
             float rays = 0.5f + 0.5f * std::cos(a * 8);
             return Texel{1, Mathf::Clamp01((1 - r) * (0.35f + 0.65f * rays) * 1.6f)};
         }},
        {"cross", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             return Shape(std::min(Segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f, 0.16f),
                                   Segment(x, y, -0.7f, 0.7f, 0.7f, -0.7f, 0.16f)));
         }},
        // Wall posters: opaque, a light sheet in a darker frame with a motif, tinted by the mesh.
        {"poster-star", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             float a = std::atan2(x, y - 0.15f), r = std::hypot(x, y - 0.15f);
             float sector = 2 * Mathf::PI / 5;
             float k = std::fabs(std::fmod(a + 10 * sector + sector * 0.5f, sector) - sector * 0.5f) /
                       (sector * 0.5f);
             bool star = r < Mathf::LerpUnclamped(0.62f, 0.27f, k);
             bool line = std::fabs(y + 0.62f) < 0.07f && std::fabs(x) < 0.55f;
             return Texel{PosterFrame(x, y) ? 0.55f : star || line ? 0.62f : 0.95f, 1};
         }},
        {"poster-bag", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             bool body = RoundedBox(x, y + 0.2f, 0.45f, 0.42f, 0.08f) < 0;
             // The handle is a flattened ring cut off at y = 0.22, the top of the body (-0.2 +
             // 0.42).
             bool handle = std::fabs(std::hypot(x, (y - 0.22f) * 1.3f) - 0.25f) < 0.07f && y > 0.22f;
             return Texel{PosterFrame(x, y) ? 0.55f : body || handle ? 0.62f : 0.95f, 1};
         }},
        {"poster-sale", 128,
         [](float u, float v) {
             float x = X(u), y = X(v);
             bool badge = std::hypot(x, y - 0.3f) < 0.42f;
             bool lines = (std::fabs(y + 0.35f) < 0.07f && std::fabs(x) < 0.6f) ||
                          (std::fabs(y + 0.6f) < 0.07f && std::fabs(x) < 0.4f);
             return Texel{PosterFrame(x, y) ? 0.55f : badge || lines ? 0.62f : 0.95f, 1};
         }},
    };
    return entries;
}

}  // namespace

// An unknown name returns false and leaves `out` untouched.
bool ProceduralTexture::Generate(const std::string& name, ProceduralTexture& out) {
    for (const Entry& e : Entries()) {
        if (name != e.name) continue;
        out.width = out.height = e.size;
        out.rgba.assign(static_cast<size_t>(e.size * e.size * 4), 0);
        for (int y = 0; y < e.size; ++y)
            for (int x = 0; x < e.size; ++x) {
                // Samples at texel centres: for size 64 the first u is 0.5 / 64. Row 0 has the
                // smallest v, which makes the rows run bottom-up.
                Texel t = e.paint((static_cast<float>(x) + 0.5f) / static_cast<float>(e.size),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(e.size));
                auto grey = static_cast<uint8_t>(std::lround(Mathf::Clamp01(t.grey) * 255));
                uint8_t* p = &out.rgba[static_cast<size_t>((y * e.size + x) * 4)];
                p[0] = p[1] = p[2] = grey;
                p[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(t.alpha) * 255));
            }
        return true;
    }
    return false;
}

bool ProceduralTexture::IsKnown(const std::string& name) {
    return std::any_of(Entries().begin(), Entries().end(), [&](const Entry& e) { return name == e.name; });
}

const std::vector<std::string>& ProceduralTexture::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace engine
