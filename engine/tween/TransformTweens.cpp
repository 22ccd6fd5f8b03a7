/*
 * Starts tweens that move, scale or rotate a transform. Simple ones hand Tween::To a getter and a
 * setter; jumps and paths need more than one interpolated value and pass a driver to the tween
 * service instead. A driver takes its start position in Begin, which must therefore run before
 * Apply. All of them hold a handle to the game object and look the transform up on each use,
 * rather than keeping the reference they were given.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

class JumpDriver final : public TweenDriver {
public:
    // A count below 1 is raised to 1, so there is always one full arc.
    JumpDriver(Handle<GameObject> target, Vector3 end, float power, int jumps)
        : target_(target), end_(end), power_(power), jumps_(std::max(1, jumps)) {}
    // Read here and not in the constructor, so the jump leaves from where the object is when Begin
    // runs.
    void Begin() override { start_ = target_->transform().Position(); }
    void Apply(float progress, bool snapping) override {
        Vector3 p = TweenValue<Vector3>::Lerp(start_, end_, progress);
        if (progress < 1.0f) {
            // One parabola per jump over the straight line, peaking at `power_` half-way.
            const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(jumps_);
            // The fractional part restarts at each jump. With 2 jumps and progress 0.25, along is
            // 0.5 and u is 0.5, so the lift is power * 4 * 0.5 * 0.5 = power; at progress 0.5, u
            // is 0 and the object touches the line.
            const float u = along - std::floor(along);
            p.y += power_ * 4.0f * u * (1.0f - u);
        }
        target_->transform().SetPosition(snapping ? TweenValue<Vector3>::Snap(p) : p);
    }

private:
    Handle<GameObject> target_;
    Vector3 start_;
    Vector3 end_;
    float power_;
    int jumps_;
};

class PathDriver final : public TweenDriver {
public:
    PathDriver(Handle<GameObject> target, std::vector<Vector3> waypoints, int resolution)
        : target_(target), waypoints_(std::move(waypoints)), resolution_(resolution) {}
    // The current position becomes the first point of the curve, so the object does not leap to
    // the first waypoint. The waypoints are copied, which leaves them intact for another Begin.
    // With no waypoints the path is a single point and the object stays in place.
    void Begin() override {
        std::vector<Vector3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(target_->transform().Position());
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_ = CatmullRomPath(std::move(points), resolution_);
    }
    void Apply(float progress, bool snapping) override {
        // Progress outside 0..1 is held at the ends of the path, so an overshooting ease does not
        // carry the object beyond the last waypoint.
        Vector3 p = path_.Evaluate(progress);
        target_->transform().SetPosition(snapping ? TweenValue<Vector3>::Snap(p) : p);
    }

private:
    Handle<GameObject> target_;
    std::vector<Vector3> waypoints_;
    int resolution_;
    CatmullRomPath path_;
};

}  // namespace

TweenHandle DOMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    Handle<GameObject> go(transform.gameObject());
    return Tween::To<Vector3>(
               *go, [go] { return go->transform().Position(); },
               [go](Vector3 v) { go->transform().SetPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

TweenHandle DOLocalMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    Handle<GameObject> go(transform.gameObject());
    return Tween::To<Vector3>(
               *go, [go] { return go->transform().LocalPosition(); },
               [go](Vector3 v) { go->transform().SetLocalPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

TweenHandle DOScale(Transform& transform, const Vector3& end, float duration) {
    Handle<GameObject> go(transform.gameObject());
    return Tween::To<Vector3>(
        *go, [go] { return go->transform().LocalScale(); },
        [go](Vector3 v) { go->transform().SetLocalScale(v); }, end, duration);
}

TweenHandle DOScale(Transform& transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

// The angles become one orientation before the tween starts, so whole turns are lost: 370 degrees
// about an axis ends just like 10.
TweenHandle DORotate(Transform& transform, const Vector3& endEulerDegrees, float duration) {
    return DORotate(transform, Quaternion::Euler(endEulerDegrees), duration);
}

TweenHandle DORotate(Transform& transform, const Quaternion& end, float duration) {
    Handle<GameObject> go(transform.gameObject());
    return Tween::To<Quaternion>(
        *go, [go] { return go->transform().Rotation(); },
        [go](Quaternion q) { go->transform().SetRotation(q); }, end, duration);
}

TweenHandle DOJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration,
                   bool snapping) {
    Handle<GameObject> go(transform.gameObject());
    // The driver gets its own copy of the handle, besides the object passed to Start.
    return Tween::Service()
        .Start(*go, std::make_unique<JumpDriver>(go, end, jumpPower, numJumps), duration)
        .SetSnapping(snapping);
}

// The waypoints are taken by value and moved into the driver, so the caller's list need not
// outlive the call.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution) {
    Handle<GameObject> go(transform.gameObject());
    return Tween::Service().Start(*go, std::make_unique<PathDriver>(go, std::move(waypoints), resolution),
                                  duration);
}

}  // namespace engine
