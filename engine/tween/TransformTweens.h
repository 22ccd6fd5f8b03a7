#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Tweens of a scene object's placement. Their target is the transform's scene object, so
// Tween::Kill(gameObject) stops them and they end silently when it is destroyed.

TweenHandle DOMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
TweenHandle DOLocalMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
// Local scale, to a vector or to the same value on every axis.
TweenHandle DOScale(Transform& transform, const Vector3& end, float duration);
TweenHandle DOScale(Transform& transform, float end, float duration);
// World rotation, to Euler angles in degrees or to a rotation; takes the shortest arc.
TweenHandle DORotate(Transform& transform, const Vector3& endEulerDegrees, float duration);
TweenHandle DORotate(Transform& transform, const Quaternion& end, float duration);

// Moves the world position in a straight line to `end` while `numJumps` arcs, each
// `jumpPower` units high above that line, rise and fall on the way; it lands exactly on `end`.
TweenHandle DOJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration,
                   bool snapping = false);

// Moves the world position along a Catmull-Rom curve from where it is at the start through
// `waypoints`, at constant speed (each segment measured with `resolution` pieces), ending
// exactly on the last waypoint.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution = 10);

}  // namespace engine
