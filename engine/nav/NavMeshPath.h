#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,
    // The target cannot be reached: the path ends at the reachable point nearest to it.
    PathPartial,
    PathInvalid,
};

// A walkable route: the corners where it turns, from start to end.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }
    void Set(NavMeshPathStatus status, std::vector<Vector3> corners) {
        status_ = status;
        corners_ = std::move(corners);
    }
    // The same from `count` corners given as x, y, z triples, into the storage the path has.
    void Set(NavMeshPathStatus status, const float* xyz, int count) {
        status_ = status;
        corners_.clear();
        for (int i = 0; i < count; ++i) corners_.push_back({xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]});
    }
    void SetStatus(NavMeshPathStatus status) { status_ = status; }
    // Length along the corners.
    float Length() const;

private:
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
