/*
 * Draws the icon by asking, for many points, which colour lies there. Sample works in coordinates
 * from 0 to 1 and lets later shapes overwrite earlier ones, so the order of its tests is the
 * stacking order. Paint maps each pixel of the wanted size to a grid of such points and averages
 * them into RGBA bytes, which is why one description serves all sizes.
 */
#include "tools/icon/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

struct Colour {
    float r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kSkyTop{0.62f, 0.80f, 0.96f, 1};
constexpr Colour kSkyBottom{0.45f, 0.67f, 0.90f, 1};
constexpr Colour kGrass{0.42f, 0.73f, 0.36f, 1};
constexpr Colour kWall{0.95f, 0.90f, 0.85f, 1};
constexpr Colour kWallShade{0.84f, 0.79f, 0.74f, 1};
constexpr Colour kSlab{0.53f, 0.54f, 0.58f, 1};
constexpr Colour kGlass{0.50f, 0.66f, 0.82f, 1};
constexpr Colour kStripe{0.98f, 0.98f, 0.98f, 1};
constexpr Colour kAwnings[] = {{0.23f, 0.67f, 0.34f, 1}, {0.26f, 0.50f, 0.89f, 1}, {0.88f, 0.35f, 0.29f, 1}};
constexpr Colour kCoinRim{0.69f, 0.48f, 0.0f, 1};
constexpr Colour kCoinEdge{0.85f, 0.60f, 0.0f, 1};
constexpr Colour kCoinFace{0.97f, 0.75f, 0.10f, 1};

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Right and bottom edges are excluded, so boxes that share an edge never both claim a point on it.
bool InBox(float x, float y, float left, float top, float right, float bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Measures the distance to the nearest point of an inner square whose corners are the centres of
// the rounding. With inset 0.02 and radius 0.2 that square runs from 0.22 to 0.78: (0.05, 0.05)
// gives 0.0578, above 0.04, and is outside, while (0.05, 0.5) gives 0.0289 and is inside.
bool InRoundedSquare(float x, float y, float inset, float radius) {
    float cx = std::clamp(x, inset + radius, 1 - inset - radius);
    float cy = std::clamp(y, inset + radius, 1 - inset - radius);
    float dx = x - cx, dy = y - cy;
    return x >= inset && x <= 1 - inset && y >= inset && y <= 1 - inset &&
           dx * dx + dy * dy <= radius * radius;
}

// The colour of the icon at (x, y), both from 0 to 1, y downwards; later shapes cover earlier ones.
Colour Sample(float x, float y) {
    if (!InRoundedSquare(x, y, 0.02f, 0.2f)) return kClear;
    Colour c = y < 0.86f ? Mix(kSkyTop, kSkyBottom, y / 0.86f) : kGrass;

    constexpr float storeyTops[] = {0.25f, 0.47f, 0.68f};
    constexpr float storeyBottoms[] = {0.445f, 0.655f, 0.86f};
    if (InBox(x, y, 0.2f, 0.25f, 0.8f, 0.86f)) c = x < 0.7f ? kWall : kWallShade;
    if (InBox(x, y, 0.16f, 0.18f, 0.84f, 0.25f)) c = kSlab;
    for (int i = 0; i < 3; ++i) {
        float top = storeyTops[i], bottom = storeyBottoms[i];
        // The top storey has the wider roof slab above it; the others get a thin one filling the
        // gap below the previous storey, such as 0.445 to 0.47.
        if (i > 0 && InBox(x, y, 0.16f, top - 0.025f, 0.84f, top)) c = kSlab;
        if (InBox(x, y, 0.27f, top + 0.025f, 0.63f, top + 0.075f)) {
            // Six stripes of 0.06 span the awning, starting with the colour. At x = 0.35 the index
            // is floor(1.33) = 1, so it is white.
            bool stripe = static_cast<int>(std::floor((x - 0.27f) / 0.06f)) % 2 == 1;
            c = stripe ? kStripe : kAwnings[i];
        }
        if (InBox(x, y, 0.3f, top + 0.075f, 0.6f, bottom - 0.03f)) c = kGlass;
    }

    float dx = x - 0.73f, dy = y - 0.73f;
    float r = std::sqrt(dx * dx + dy * dy);
    if (r <= 0.2f) c = r > 0.18f ? kCoinRim : r > 0.145f ? kCoinEdge : kCoinFace;
    // dx and dy are relative to the coin's centre, so this upright bar lies wholly within the
    // face.
    if (InBox(dx, dy, -0.025f, -0.085f, 0.025f, 0.085f)) c = kCoinEdge;
    return c;
}

}  // namespace

std::vector<uint8_t> IconPainter::Paint(int size) {
    constexpr int kSub = 4;  // 4 x 4 samples a pixel smooth the edges
    // Widened before multiplying, so the byte count is not computed in int. The size must not be
    // negative.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    Colour c = Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    // Weighting by alpha keeps the black of clear samples out of the edge colours.
                    // With 8 of 16 samples clear, the colour is still the average of the other 8,
                    // and alpha is 0.5, stored as 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // A fully clear pixel has no weight to divide by.
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (kSub * kSub));
        }
    }
    return pixels;
}

}  // namespace tools
