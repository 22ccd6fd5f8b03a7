#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
}

namespace game {

class ConversionExtensions {
public:
    // A screen point in the coordinates of a screen-space-camera canvas (its centre is 0, 0).
    // Other modes are not supported: an error is logged and (0, 0) returned.
    static engine::Vector2 ScreenToCanvasPosition(const engine::Vector2& screenPosition,
                                                  const engine::Canvas& canvas);

    // Counter-clockwise by `degrees`.
    static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);
    // About the vertical axis, as (x, z) turns in the 2D form.
    static engine::Vector3 Rotate(const engine::Vector3& v, float degrees);
    // refAxis x (b - refAxis).
    static engine::Vector3 Right(const engine::Vector3& b, const engine::Vector3& refAxis);

    static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
    static engine::Vector3 X_Z(const engine::Vector2& b, float yValue) { return {b.x, yValue, b.y}; }
    static engine::Vector3 Y0(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 CenterOfScreen();
    // Strictly closer than `distanceToCheck`.
    static bool DistanceCheck(const engine::Vector3& origin, const engine::Vector3& pointToCheck,
                              float distanceToCheck);
};

}  // namespace game
