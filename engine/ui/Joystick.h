#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// An on-screen joystick: a finger pressed on the background and dragged gives a direction,
// each component in [-1, 1] and its length at most 1, measured from the background's centre
// in units of its half size; at rest (no finger) the direction is zero. The handle follows
// the finger within the background. The script sits on the background's object, which needs
// a graphic that takes touches.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // How far the handle may leave the centre, in background half sizes.
    float handleRange = 1.0f;
    // Deflections at or below this length read as zero.
    float deadZone = 0.0f;
    Handle<RectTransform> background;
    Handle<RectTransform> handle;

    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }

    void OnPointerDown(const PointerEventData& data) override { OnDrag(data); }
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;

private:
    void PlaceHandle();

    Vector2 input_;
};

// The variant that stays where the designer put it.
class FixedJoystick final : public Joystick {};

}  // namespace engine
