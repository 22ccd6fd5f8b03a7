#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A smooth path through waypoints: a Catmull-Rom spline whose end tangents continue the
// first and last legs, so a track of two waypoints is the straight line between them.
// Waypoints are stored in the track object's local space and may be moved at run time.
class DollyTrack : public Component {
public:
    std::vector<Vector3> waypoints;  // local to the track object
    int resolution = 20;             // samples per leg for measuring the length

    size_t WaypointCount() const { return waypoints.size(); }
    Vector3 WaypointPosition(size_t index) const;  // world space
    // Moves a waypoint to a world position (kept local to the track, so it follows the
    // track object afterwards). An index out of range is reported and ignored.
    void SetWaypoint(size_t index, const Vector3& worldPosition);

    // World length of the path.
    float PathLength() const;
    // The world point at a fraction `t` (clamped to [0, 1]) of the path's length; the track
    // object's position when there is no waypoint.
    Vector3 EvaluatePositionAtUnit(float t) const;

private:
    Vector3 LocalPoint(size_t leg, float u) const;
    // World points along the path and the distance run up to each, sampled again only when
    // a waypoint, the resolution or the track object's placement changed.
    void Sample() const;

    mutable std::vector<Vector3> points_;
    mutable std::vector<float> distances_;
    mutable std::vector<Vector3> sampledWaypoints_;
    mutable int sampledResolution_ = 0;
    mutable uint64_t sampledStamp_ = 0;
};

}  // namespace engine
