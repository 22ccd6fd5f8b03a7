#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Below this the agent counts as at the end of its path. It comes to rest this much inside its
// stopping distance, so that "within the stopping distance" holds despite rounding.
constexpr float ArriveEpsilon = 1e-3f;
// A surface move that ends farther than this from its goal was stopped by a wall.
constexpr float CornerEpsilon = 1e-3f;
// Frames in a row an agent may be stopped by a wall, planning again each time, before it gives
// its path up rather than stand with it.
constexpr int MaxBlockedFrames = 30;

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

float FlatSquare(const Vector3& a, const Vector3& b) {
    return Vector3{a.x - b.x, 0.0f, a.z - b.z}.SqrMagnitude();
}

// The least square whose root exceeds CornerEpsilon: a square's root exceeds it exactly when
// the square reaches this one, since the rounded root never falls as its square grows.
float BlockedSquare() {
    float square = CornerEpsilon * CornerEpsilon;
    while (std::sqrt(square) > CornerEpsilon) square = std::nextafter(square, 0.0f);
    while (!(std::sqrt(square) > CornerEpsilon))
        square = std::nextafter(square, std::numeric_limits<float>::infinity());
    return square;
}

}  // namespace

NavigationService& NavMeshAgent::Nav() const {
    // Asked several times a step; the world's service outlives every scene object.
    if (!nav_) nav_ = &world().Service<NavigationService>();
    return *nav_;
}

void NavMeshAgent::SetAgentTypeID(int id) {
    if (id == agentTypeID_) return;
    agentTypeID_ = id;
    ResetPath();
    polyRef_ = 0;
    if (isActiveAndEnabled()) Place(transform().Position());
}

bool NavMeshAgent::isOnNavMesh() const {
    // A polygon found on the mesh stays valid until the meshes change, which moves the generation.
    return isActiveAndEnabled() && generation_ == Nav().Generation() && polyRef_ != 0;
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
    if (!isOnNavMesh() || !Nav().CalculatePath(position_, target, agentTypeID_, areaMask, planned_))
        return false;
    if (!SetPath(planned_)) return false;
    target_ = target;
    return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) {
        ResetPath();
        return false;
    }
    path_ = path;
    KeepLegs();
    nextCorner_ = 1;
    destination_ = path_.corners().back();
    target_ = destination_;
    hasPath_ = true;
    blockedFrames_ = 0;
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
    for (size_t i = nextCorner_ + 1; i < corners.size(); ++i) distance += legs_[i];
    return distance;
}

void NavMeshAgent::KeepLegs() {
    const auto& corners = path_.corners();
    legs_.assign(corners.size(), 0.0f);
    for (size_t i = 1; i < corners.size(); ++i) legs_[i] = Vector3::Distance(corners[i - 1], corners[i]);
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

    // Leg by leg: a corner counts as passed only once the agent stands on it. A straight move
    // to a point beyond a corner would cut across the wall the path bends around.
    const auto& corners = path_.corners();
    Vector3 at = position_;
    size_t corner = nextCorner_;
    bool blocked = false;
    while (travel > 0.0f && corner < corners.size()) {
        Vector3 leg = corners[corner] - at;
        float length = leg.Magnitude();
        bool reaches = length <= travel;
        Vector3 goal = reaches ? corners[corner] : at + leg * (travel / length);
        Vector3 moved;
        if (!Nav().MoveAlongSurface(agentTypeID_, polyRef_, at, goal, areaMask, moved)) {
            blocked = true;
            break;
        }
        static const float blockedSquare = BlockedSquare();
        blocked = FlatSquare(moved, goal) >= blockedSquare;
        at = moved;
        if (blocked || !reaches) break;
        travel -= length;
        ++corner;
    }
    velocity_ = (at - position_) / dt;
    position_ = at;
    nextCorner_ = corner;
    WriteTransform();
    TurnTowards(velocity_, dt);
    // The last corner is reached (its height may differ from the surface's by a hair).
    if (nextCorner_ >= corners.size()) {
        ResetPath();
    } else if (blocked) {
        // A wall stands between the agent and its next corner (it was pushed or moved aside):
        // plan again from where it stands, or give the path up if that does not free it.
        Replan();
    } else {
        blockedFrames_ = 0;
    }
}

void NavMeshAgent::Replan() {
    if (++blockedFrames_ > MaxBlockedFrames ||
        !Nav().CalculatePath(position_, target_, agentTypeID_, areaMask, planned_) ||
        planned_.corners().empty()) {
        ResetPath();
        return;
    }
    // Still the path asked for: a partial one stays partial, wherever it is planned from.
    const NavMeshPathStatus status =
        path_.status() == NavMeshPathStatus::PathPartial ? NavMeshPathStatus::PathPartial : planned_.status();
    path_ = planned_;
    path_.SetStatus(status);
    KeepLegs();
    nextCorner_ = 1;
    destination_ = path_.corners().back();
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float dt) {
    Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.SqrMagnitude() < 1e-8f) return;
    // Along a straight leg the agent faces the same way, to the bit, in most frames: the
    // rotation worked out for that way is kept for them.
    const Vector3 facing = flat.Normalized();
    const bool sameFacing = SameBits(facing, facing_);
    if (!sameFacing) {
        facing_ = facing;
        facingRotation_ = Quaternion::LookRotation(facing);
    }
    const Quaternion current = transform().Rotation();
    const float maxTurn = angularSpeed * dt;
    // A turn depends on the facing, the rotation held and the largest turn alone (on an object
    // without a parent): from the values of a turn that changed nothing, it changes nothing.
    const bool root = gameObject().Parent() == nullptr;
    if (root && sameFacing && settled_ && SameBits(current, settledAt_) && SameBits(maxTurn, settledTurn_))
        return;
    const Quaternion& target = facingRotation_;
    float angle = Quaternion::Angle(current, target);
    transform().SetRotation(angle <= maxTurn ? target : Quaternion::Slerp(current, target, maxTurn / angle));
    settled_ = root && SameBits(transform().LocalRotation(), current);
    settledAt_ = current;
    settledTurn_ = maxTurn;
}

}  // namespace engine
