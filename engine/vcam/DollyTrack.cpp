/*
 * Turns local waypoints into a path addressed by world distance. Sample walks the legs with
 * LocalPoint, carries each point to world space and caches it with the running length. PathLength
 * reads the last length and EvaluatePositionAtUnit searches them, so equal steps in t cover about
 * equal distance however unevenly the waypoints are spaced.
 */
#include "engine/vcam/DollyTrack.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

Vector3 DollyTrack::WaypointPosition(size_t index) const {
    return transform().TransformPoint(waypoints.at(index));
}

void DollyTrack::SetWaypoint(size_t index, const Vector3& worldPosition) {
    if (index >= waypoints.size()) {
        Log::Error(ToString() + ": no waypoint " + std::to_string(index) + " (the track has " +
                       std::to_string(waypoints.size()) + ")",
                   this);
        return;
    }
    waypoints[index] = transform().InverseTransformPoint(worldPosition);
}

Vector3 DollyTrack::LocalPoint(size_t leg, float u) const {
    const Vector3& p1 = waypoints[leg];
    const Vector3& p2 = waypoints[leg + 1];
    // A missing neighbour is mirrored through the end point. With p1 = 0 and p2 = 10 on one axis,
    // p0 becomes -10 and p3 becomes 20, and the cubic reduces to 10u.
    Vector3 p0 = leg > 0 ? waypoints[leg - 1] : p1 * 2.0f - p2;
    Vector3 p3 = leg + 2 < waypoints.size() ? waypoints[leg + 2] : p2 * 2.0f - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void DollyTrack::Sample() const {
    const Transform& t = transform();
    uint64_t stamp = t.WorldChangeStamp();
    // Waypoints are public and can change without notice, so a copy is compared by value.
    if (!points_.empty() && stamp == sampledStamp_ && resolution == sampledResolution_ &&
        waypoints == sampledWaypoints_)
        return;
    sampledStamp_ = stamp;
    sampledResolution_ = resolution;
    sampledWaypoints_ = waypoints;
    Matrix4 toWorld = t.LocalToWorldMatrix();
    int steps = std::max(1, resolution);
    points_.clear();
    distances_.clear();
    // Needs at least one waypoint; both callers check before they sample.
    points_.push_back(toWorld.MultiplyPoint3x4(waypoints.front()));
    distances_.push_back(0.0f);
    for (size_t leg = 0; leg + 1 < waypoints.size(); ++leg) {
        // Starts at 1 because the leg's first point is already stored as the end of the one
        // before.
        for (int s = 1; s <= steps; ++s) {
            Vector3 p =
                toWorld.MultiplyPoint3x4(LocalPoint(leg, static_cast<float>(s) / static_cast<float>(steps)));
            distances_.push_back(distances_.back() + Vector3::Distance(points_.back(), p));
            points_.push_back(p);
        }
    }
}

float DollyTrack::PathLength() const {
    if (waypoints.size() < 2) return 0.0f;
    Sample();
    return distances_.back();
}

Vector3 DollyTrack::EvaluatePositionAtUnit(float t) const {
    if (waypoints.empty()) return transform().Position();
    Sample();
    float target = Mathf::Clamp01(t) * distances_.back();
    auto it = std::lower_bound(distances_.begin(), distances_.end(), target);
    if (it == distances_.begin()) return points_.front();
    if (it == distances_.end()) return points_.back();
    size_t i = static_cast<size_t>(it - distances_.begin());
    float span = distances_[i] - distances_[i - 1];
    // With distances 0, 4, 10 and t = 0.7, target is 7, i is 2 and f = (7 - 4) / 6 = 0.5.
    float f = span > 0.0f ? (target - distances_[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(points_[i - 1], points_[i], f);
}

}  // namespace engine
