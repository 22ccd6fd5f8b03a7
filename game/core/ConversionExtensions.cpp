/*
 * Stateless geometry helpers: mapping a screen point to a canvas, turning vectors in a plane, and
 * testing distances. Screen and canvas sizes are read on each call, so results follow a resize.
 */
#include "game/core/ConversionExtensions.h"

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Vector2 ConversionExtensions::ScreenToCanvasPosition(const engine::Vector2& screenPosition,
                                                             const engine::Canvas& canvas) {
    if (canvas.renderMode != engine::RenderMode::ScreenSpaceCamera) {
        engine::Log::Error("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!");
        return {0.0f, 0.0f};
    }
    const engine::Vector2 size = canvas.RectSize();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Subtracting a half moves the origin to the centre. On a screen 1920 wide with a canvas 800
    // wide, x = 1440 gives (0.75 - 0.5) * 800 = 200.
    return {(screenPosition.x / width - 0.5f) * size.x, (screenPosition.y / height - 0.5f) * size.y};
}

engine::Vector2 ConversionExtensions::Rotate(const engine::Vector2& v, float degrees) {
    const float a = degrees * engine::Mathf::PI / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector3 ConversionExtensions::Rotate(const engine::Vector3& v, float degrees) {
    const float a = degrees * engine::Mathf::PI / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Turns x towards z and keeps the height: (1, 5, 0) by 90 degrees becomes (0, 5, 1).
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

engine::Vector3 ConversionExtensions::Right(const engine::Vector3& b, const engine::Vector3& refAxis) {
    // A vector crossed with itself is zero, so this equals refAxis x b up to rounding. It is not
    // normalised.
    return engine::Vector3::Cross(refAxis, b - refAxis);
}

engine::Vector3 ConversionExtensions::CenterOfScreen() {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f,
            static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
}

bool ConversionExtensions::DistanceCheck(const engine::Vector3& origin, const engine::Vector3& pointToCheck,
                                         float distanceToCheck) {
    // Comparing squares saves a square root. An offset of (3, 4, 0) against 5 fails, as 25 < 25 is
    // false.
    return (origin - pointToCheck).SqrMagnitude() < distanceToCheck * distanceToCheck;
}

}  // namespace game
