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
    Vector3 p0 = leg > 0 ? waypoints[leg - 1] : p1 * 2.0f - p2;
    Vector3 p3 = leg + 2 < waypoints.size() ? waypoints[leg + 2] : p2 * 2.0f - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void DollyTrack::Sample(std::vector<Vector3>& points, std::vector<float>& distances) const {
    const Transform& t = transform();
    int steps = std::max(1, resolution);
    points.clear();
    distances.clear();
    points.push_back(t.TransformPoint(waypoints.front()));
    distances.push_back(0.0f);
    for (size_t leg = 0; leg + 1 < waypoints.size(); ++leg) {
        for (int s = 1; s <= steps; ++s) {
            Vector3 p = t.TransformPoint(LocalPoint(leg, static_cast<float>(s) / static_cast<float>(steps)));
            distances.push_back(distances.back() + Vector3::Distance(points.back(), p));
            points.push_back(p);
        }
    }
}

float DollyTrack::PathLength() const {
    if (waypoints.size() < 2) return 0.0f;
    std::vector<Vector3> points;
    std::vector<float> distances;
    Sample(points, distances);
    return distances.back();
}

Vector3 DollyTrack::EvaluatePositionAtUnit(float t) const {
    if (waypoints.empty()) return transform().Position();
    std::vector<Vector3> points;
    std::vector<float> distances;
    Sample(points, distances);
    float target = Mathf::Clamp01(t) * distances.back();
    auto it = std::lower_bound(distances.begin(), distances.end(), target);
    if (it == distances.begin()) return points.front();
    if (it == distances.end()) return points.back();
    size_t i = static_cast<size_t>(it - distances.begin());
    float span = distances[i] - distances[i - 1];
    float f = span > 0.0f ? (target - distances[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(points[i - 1], points[i], f);
}

}  // namespace engine
