#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"

namespace engine {

// Walks its scene object over the navigation mesh of its agent type. It moves in its own
// Update, in the world's frame: it accelerates along the path's corners, slows down so that it
// stops at stoppingDistance from the end, and turns towards where it goes. A scene object
// moved by someone else (a tween, a script) is picked up where it now stands; if a wall then
// stands between it and its next corner it plans again, and drops the path if it stays stuck.
// Agents do not avoid each other.
class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    int areaMask = NavMesh::AllAreas;

    int agentTypeID() const { return agentTypeID_; }
    // The agent then stands on, and walks, the other type's mesh; its path is dropped.
    void SetAgentTypeID(int id);

    // Plans a path at once (pathPending is never true). False when no path can be found.
    bool SetDestination(const Vector3& target);
    // Follows a path planned elsewhere; false (and no path) for an invalid or empty one.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    const NavMeshPath& path() const { return path_; }
    // The end of the current path; the agent's own position when it has none.
    Vector3 destination() const { return hasPath_ ? destination_ : position_; }
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    Vector3 velocity() const { return velocity_; }

    bool isOnNavMesh() const;
    // Puts the agent (and its scene object) at the mesh point nearest `position`; drops the
    // path. False, leaving the agent off the mesh, when no mesh point is near.
    bool Warp(const Vector3& position);
    // Slides the agent by `offset` over the surface; the path is kept.
    void Move(const Vector3& offset);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NavigationService& Nav() const;
    // Finds the agent's polygon at `at` without moving the scene object.
    bool Place(const Vector3& at);
    void WriteTransform();
    void TurnTowards(const Vector3& direction, float dt);
    void Replan();
    // The length of each leg of the path, kept while the path is.
    void KeepLegs();

    int agentTypeID_ = 0;
    NavigationService::PolyRef polyRef_ = 0;
    uint64_t generation_ = 0;
    Vector3 position_;     // on the mesh
    Vector3 lastWritten_;  // scene object position the agent last saw or set
    Vector3 velocity_;
    NavMeshPath path_;
    NavMeshPath planned_;      // a path being planned, kept for its storage
    std::vector<float> legs_;  // legs_[i]: from corner i - 1 to corner i
    mutable NavigationService* nav_ = nullptr;
    size_t nextCorner_ = 0;
    Vector3 destination_;
    Vector3 target_;  // what the path was asked to reach; a partial path ends short of it
    Vector3 facing_;  // the way last turned towards (never zero) and its rotation
    Quaternion facingRotation_;
    // The rotation and largest turn of the last turn, and whether it left the rotation as it was.
    Quaternion settledAt_;
    float settledTurn_ = 0.0f;
    bool settled_ = false;
    int blockedFrames_ = 0;
    bool hasPath_ = false;
    bool isStopped_ = false;
};

}  // namespace engine
