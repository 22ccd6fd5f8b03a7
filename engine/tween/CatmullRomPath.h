#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// A Catmull-Rom curve through every given point, walked at constant speed: each segment is
// measured with `resolution` straight pieces, and a position along the curve is found by its
// share of the whole length. The ends repeat the first and last point as outer controls.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<Vector3> points, int resolution);

    // The point at `fraction` (0..1, clamped) of the length; exactly the last point at 1.
    Vector3 Evaluate(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

private:
    Vector3 SegmentPoint(size_t segment, float t) const;

    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // length from the start to each measuring point
    int resolution_ = 1;
};

}  // namespace engine
