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
    // Length along the corners.
    float Length() const;

private:
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
