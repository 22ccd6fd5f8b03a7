#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// How much of a point (u, v) in the unit square, v up, a shape covers, and how bright it is
// there (1 = the sprite's colour, lower = a darker shade of it for details).
struct Coverage {
    bool inside = false;
    float shade = 1.0f;
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Inside a rectangle with rounded corners of `radius`.
bool InRoundedBox(float u, float v, float x0, float y0, float x1, float y1, float radius) {
    float cx = std::clamp(u, x0 + radius, x1 - radius);
    float cy = std::clamp(v, y0 + radius, y1 - radius);
    return u >= x0 && u <= x1 && v >= y0 && v <= y1 && Length(u - cx, v - cy) <= radius;
}

Coverage Sample(SpriteShape shape, float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float d = Length(dx, dy);
    switch (shape) {
        case SpriteShape::Solid:
            return {true};
        case SpriteShape::Circle:
            return {d <= 0.5f};
        case SpriteShape::Ring:
            return {d <= 0.5f && d >= 0.36f};
        case SpriteShape::RoundedRect:
            return {InRoundedBox(u, v, 0, 0, 1, 1, 0.22f)};
        case SpriteShape::Coin: {
            if (d > 0.5f) return {};
            bool rim = d > 0.4f;
            bool mark = std::fabs(dx) < 0.07f && std::fabs(dy) < 0.22f;
            return {true, rim || mark ? 0.72f : 1.0f};
        }
        case SpriteShape::Hand: {
            // A hand pointing up: the index finger, the folded fingers, the palm and the thumb.
            bool finger = InRoundedBox(u, v, 0.36f, 0.42f, 0.56f, 0.97f, 0.1f);
            bool folded = InRoundedBox(u, v, 0.54f, 0.36f, 0.84f, 0.6f, 0.1f);
            bool palm = InRoundedBox(u, v, 0.3f, 0.03f, 0.84f, 0.52f, 0.14f);
            bool thumb = Length((u - 0.24f) / 0.13f, (v - 0.38f) / 0.08f) <= 1.0f;
            bool cuff = v < 0.12f;
            if (!(finger || folded || palm || thumb)) return {};
            return {true, cuff ? 0.7f : 1.0f};
        }
        case SpriteShape::Arrow: {
            bool shaft = std::fabs(dx) <= 0.13f && v <= 0.55f;
            bool head = v >= 0.45f && std::fabs(dx) <= (1.0f - v) * 0.9f;
            return {shaft || head};
        }
        case SpriteShape::Shine: {
            if (d > 0.5f) return {};
            float angle = std::atan2(dy, dx);
            bool ray = std::cos(angle * 8.0f) > 0.35f || d < 0.12f;
            return {ray, 1.0f - d};
        }
        case SpriteShape::Star: {
            // Five points: the radius swings between the outer and inner one every 36 degrees.
            float angle = std::atan2(dx, dy);  // 0 points up
            float step = Mathf::PI / 5.0f;
            float k = std::fmod(std::fabs(angle), 2.0f * step) / step;
            float t = k < 1.0f ? k : 2.0f - k;
            return {d <= 0.5f + (0.2f - 0.5f) * t};
        }
        case SpriteShape::Cross: {
            bool inBox = std::fabs(dx) <= 0.42f && std::fabs(dy) <= 0.42f;
            bool bar = std::fabs(dx - dy) <= 0.17f || std::fabs(dx + dy) <= 0.17f;
            return {inBox && bar};
        }
        case SpriteShape::Lock: {
            // A padlock: a body with a keyhole, under a shackle.
            bool body = InRoundedBox(u, v, 0.14f, 0.04f, 0.86f, 0.56f, 0.08f);
            bool hole = Length(u - 0.5f, v - 0.34f) < 0.075f ||
                        (std::fabs(u - 0.5f) < 0.035f && v > 0.14f && v < 0.34f);
            float r = Length(u - 0.5f, v - 0.56f);
            bool shackle = v >= 0.56f && r >= 0.18f && r <= 0.3f;
            if (!(body || shackle)) return {};
            return {!(body && hole), body ? 1.0f : 0.85f};
        }
        case SpriteShape::Gear: {
            // Eight square teeth around a wheel with a hole in the middle.
            float angle = std::atan2(dy, dx);
            bool tooth = std::cos(angle * 8.0f) > 0.0f;
            return {d >= 0.14f && d <= (tooth ? 0.5f : 0.38f)};
        }
    }
    return {};
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpritePixels DrawSprite(const SpriteDefinition& sprite) {
    constexpr int Samples = 4;  // per axis, for smooth edges
    SpritePixels out;
    out.width = std::max(sprite.width, 1);
    out.height = std::max(sprite.height, 1);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float covered = 0.0f, shade = 0.0f;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples) / out.width;
                    float v = 1.0f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples) /
                                         out.height;
                    Coverage c = Sample(sprite.shape, u, v);
                    if (!c.inside) continue;
                    covered += 1.0f;
                    shade += c.shade;
                }
            }
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            float s = covered > 0 ? shade / covered : 1.0f;
            px[0] = ToByte(sprite.color.r * s);
            px[1] = ToByte(sprite.color.g * s);
            px[2] = ToByte(sprite.color.b * s);
            px[3] = ToByte(sprite.color.a * covered / (Samples * Samples));
        }
    }
    return out;
}

}  // namespace engine
