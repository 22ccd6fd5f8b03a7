/*
 * Turns a finger's screen position into a stick direction and moves the handle to match; dragging,
 * lifting and disabling set input_ first, then call PlaceHandle, which reads it.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::OnDrag(const PointerEventData& data) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    Rect rect = bg->ScreenRect();
    Vector2 radius{rect.width * 0.5f, rect.height * 0.5f};
    // A background without area would divide by zero below; the last direction is kept.
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 centre{rect.x + radius.x, rect.y + radius.y};
    Vector2 input{(data.position.x - centre.x) / radius.x, (data.position.y - centre.y) / radius.y};
    float length = input.Magnitude();
    // With a 200 by 100 background, a finger 150 right of the centre gives (1.5, 0), cut to (1,
    // 0).
    if (length <= deadZone)
        input = {};
    else if (length > 1.0f)
        input = input / length;
    input_ = input;
    PlaceHandle();
}

void Joystick::OnPointerUp(const PointerEventData& /*data*/) {
    input_ = {};
    PlaceHandle();
}

// A disabled script gets no pointer up, so the direction is cleared here.
void Joystick::OnDisable() {
    input_ = {};
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* bg = background.Get();
    RectTransform* knob = handle.Get();
    if (!bg || !knob) return;
    Rect rect = bg->ScreenRect();
    Vector2 radius{rect.width * 0.5f, rect.height * 0.5f};
    Vector2 at{rect.x + radius.x + input_.x * radius.x * handleRange,
               rect.y + radius.y + input_.y * radius.y * handleRange};
    Vector3 z = knob->transform().Position();
    knob->transform().SetPosition({at.x, at.y, z.z});
}

}  // namespace engine
