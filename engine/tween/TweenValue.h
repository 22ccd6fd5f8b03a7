#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a tweened value type blends and snaps. Blending is unclamped so that overshooting
// eases (OutBack) overshoot the value too; progress 1 gives the end value exactly (the rare
// case, so it is kept off the straight path of a frame).
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) {
        if (t != 1.0f) [[likely]]
            return a + (b - a) * t;
        return b;
    }
    static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        if (t != 1.0f) [[likely]]
            return a + (b - a) * t;
        return b;
    }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        if (t != 1.0f) [[likely]]
            return Vector3::LerpUnclamped(a, b, t);
        return b;
    }
    static Vector3 Snap(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

// Rotations take the shortest arc; slerp clamps, so an overshooting ease stops at the end.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return t == 1.0f ? b : Quaternion::Slerp(a, b, t);
    }
    static Quaternion Snap(const Quaternion& q) { return q; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        if (t != 1.0f) [[likely]]
            return Color::LerpUnclamped(a, b, t);
        return b;
    }
    static Color Snap(const Color& c) { return c; }
};

}  // namespace engine
