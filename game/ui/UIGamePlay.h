#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// The in-play screen with the tutorial hand, which either points at something (an endless
// scale pulse) or shows the camera drag (grow, slide to the bottom-left corner, repeat).
class UIGamePlay : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> tutoHand;  // positioned in screen pixels
    engine::TweenHandle tutorialTween;

    // Shows the hand pulsing over a world position.
    void SetTutoHandPos(engine::Vector3 objWorldPos);
    // Shows the drag gesture from a world position, over and over.
    void SetDragHandPos(engine::Vector3 StartPos);
    // Hides the hand and stops all its tweens, so a running gesture never restarts.
    void ResetTutoHand();

private:
    void PlaceHand(const engine::Vector3& worldPos);
};

}  // namespace game
