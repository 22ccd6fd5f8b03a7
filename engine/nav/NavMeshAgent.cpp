#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Below this the agent counts as at the end of its path. It comes to rest this much inside its
// stopping distance, so that "within the stopping distance" holds despite rounding.
constexpr float ArriveEpsilon = 1e-3f;

}  // namespace

NavigationService& NavMeshAgent::Nav() const {
    return world().Service<NavigationService>();
}

void NavMeshAgent::SetAgentTypeID(int id) {
    if (id == agentTypeID_) return;
    agentTypeID_ = id;
    ResetPath();
    polyRef_ = 0;
    if (isActiveAndEnabled()) Place(transform().Position());
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && generation_ == Nav().Generation() && Nav().IsValid(agentTypeID_, polyRef_);
}

bool NavMeshAgent::Place(const Vector3& at) {
    lastWritten_ = transform().Position();
    generation_ = Nav().Generation();
    if (!Nav().FindPlacement(agentTypeID_, at, areaMask, polyRef_, position_)) {
        polyRef_ = 0;
        position_ = at;
        return false;
    }
    return true;
}

void NavMeshAgent::WriteTransform() {
    transform().SetPosition(position_);
    lastWritten_ = transform().Position();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    ResetPath();
    if (!Place(position)) return false;
    WriteTransform();
    return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (!isOnNavMesh()) return;
    Vector3 moved;
    if (Nav().MoveAlongSurface(agentTypeID_, polyRef_, position_, position_ + offset, areaMask, moved)) {
        position_ = moved;
        WriteTransform();
    }
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshPath planned;
    if (!isOnNavMesh() || !Nav().CalculatePath(position_, target, agentTypeID_, areaMask, planned))
        return false;
    return SetPath(planned);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) {
        ResetPath();
        return false;
    }
    path_ = path;
    nextCorner_ = 1;
    destination_ = path_.corners().back();
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    nextCorner_ = 0;
    hasPath_ = false;
    velocity_ = Vector3{};
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    const auto& corners = path_.corners();
    if (nextCorner_ >= corners.size()) return Vector3::Distance(position_, destination_);
    float distance = Vector3::Distance(position_, corners[nextCorner_]);
    for (size_t i = nextCorner_ + 1; i < corners.size(); ++i)
        distance += Vector3::Distance(corners[i - 1], corners[i]);
    return distance;
}

void NavMeshAgent::OnEnable() {
    Place(transform().Position());
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    polyRef_ = 0;
}

void NavMeshAgent::Update() {
    // Moved by someone else, or the mesh was rebuilt: find where the agent now stands.
    if (transform().Position() != lastWritten_)
        Place(transform().Position());
    else if (generation_ != Nav().Generation())
        Place(position_);
    if (!isOnNavMesh() || !hasPath_ || isStopped_) {
        velocity_ = Vector3{};
        return;
    }
    const float dt = world().DeltaTime();
    const float remaining = remainingDistance();
    const float toStop = remaining - std::max(0.0f, stoppingDistance - ArriveEpsilon);
    if (toStop <= 1e-5f || dt <= 0.0f) {
        velocity_ = Vector3{};
        if (remaining <= ArriveEpsilon || nextCorner_ >= path_.corners().size()) ResetPath();
        return;
    }

    // Brake so that the agent comes to rest at the stopping distance.
    float wanted = std::min(speed, std::sqrt(2.0f * acceleration * toStop));
    float current = velocity_.Magnitude();
    float step = acceleration * dt;
    float newSpeed = current < wanted ? std::min(wanted, current + step) : std::max(wanted, current - step);
    float travel = std::min(newSpeed * dt, toStop);

    const auto& corners = path_.corners();
    Vector3 goal = position_;
    size_t corner = nextCorner_;
    while (travel > 0.0f && corner < corners.size()) {
        Vector3 leg = corners[corner] - goal;
        float length = leg.Magnitude();
        if (length <= travel) {
            goal = corners[corner++];
            travel -= length;
        } else {
            goal += leg * (travel / length);
            travel = 0.0f;
        }
    }
    Vector3 moved;
    if (!Nav().MoveAlongSurface(agentTypeID_, polyRef_, position_, goal, areaMask, moved)) {
        velocity_ = Vector3{};
        return;
    }
    velocity_ = (moved - position_) / dt;
    position_ = moved;
    nextCorner_ = corner;
    WriteTransform();
    TurnTowards(velocity_, dt);
    // The last corner is reached (its height may differ from the surface's by a hair).
    if (nextCorner_ >= corners.size()) ResetPath();
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float dt) {
    Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.SqrMagnitude() < 1e-8f) return;
    Quaternion current = transform().Rotation();
    Quaternion target = Quaternion::LookRotation(flat.Normalized());
    float angle = Quaternion::Angle(current, target);
    float maxTurn = angularSpeed * dt;
    transform().SetRotation(angle <= maxTurn ? target : Quaternion::Slerp(current, target, maxTurn / angle));
}

}  // namespace engine
