/*
 * Measures a curve once, on construction, into a table of running lengths, then answers each
 * Evaluate by searching that table. The entry found is turned back into a segment and a local
 * parameter for the cubic, so equal fractions cover nearly equal distances.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
    if (points_.size() < 2) return;
    const size_t segments = points_.size() - 1;
    lengths_.reserve(segments * resolution_ + 1);
    lengths_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            Vector3 p = SegmentPoint(s, static_cast<float>(i) / resolution_);
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

Vector3 CatmullRomPath::SegmentPoint(size_t segment, float t) const {
    const size_t last = points_.size() - 1;
    // The curve runs from p1 to p2; at either end of the path the missing outer neighbour is
    // replaced by the end point itself.
    const Vector3& p0 = points_[segment == 0 ? 0 : segment - 1];
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    const Vector3& p3 = points_[std::min(segment + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomPath::Evaluate(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || fraction >= 1.0f) return points_.back();
    const float total = Length();
    // With all points in one place the length is 0, and dividing by it is avoided.
    if (fraction <= 0.0f || total <= 0.0f) return fraction <= 0.0f ? points_.front() : points_.back();
    const float distance = fraction * total;
    // First measuring point at or past the distance; the piece before it holds the position.
    auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    if (it == lengths_.end()) return points_.back();
    const size_t piece = static_cast<size_t>(it - lengths_.begin()) - 1;
    const float pieceLength = *it - lengths_[piece];
    const float within = pieceLength > 0.0f ? (distance - lengths_[piece]) / pieceLength : 0.0f;
    // With resolution 4, piece 6 and within 0.5: segment 1, t = (2 + 0.5) / 4 = 0.625.
    const size_t segment = piece / resolution_;
    const float t = (static_cast<float>(piece % resolution_) + within) / resolution_;
    return SegmentPoint(segment, t);
}

}  // namespace engine
