#pragma once

#include <optional>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"

namespace game {

// Follows one finger at a time and republishes its begin, movement and end as four actions.
// With ignoreUITouches, fingers over the screen UI are not followed, so pressing a screen
// button neither drags the camera nor touches the world.
class TouchManager : public engine::Behaviour {
public:
    bool ignoreUITouches = true;

    // True while the followed finger is down.
    static bool IsTouching() { return isTouching_; }

    engine::Action<engine::Vector2> OnTouchBegin;       // screen position, pixels
    engine::Action<engine::Vector2> OnTouchMoveDelta;   // scaled movement of this update
    engine::Action<engine::Vector2> OnTouchMoveScreen;  // screen position, every update
    engine::Action<engine::Vector2> OnTouchEnd;         // screen position

    TouchManager* Initialize() { return this; }

    void OnEnable() override;
    void OnDisable() override;

    void OnFingerDown(engine::Finger& finger);
    void OnFingerUpdate(engine::Finger& finger);
    void OnFingerUp(engine::Finger& finger);

private:
    bool Ignored(const engine::Finger& finger) const { return ignoreUITouches && finger.IsOverGui(); }
    bool IsActive(const engine::Finger& finger) const { return _activeFinger == finger.Index(); }
    void Release();

    std::optional<int> _activeFinger;  // index of the followed finger
    static inline bool isTouching_ = false;
};

}  // namespace game
