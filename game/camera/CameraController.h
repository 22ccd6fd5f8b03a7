#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/VirtualCamera.h"

namespace game {

class TouchController;

// Moves the dolly camera up and down the building when the player swipes, and completes the
// tutorial's drag step on the first long enough move.
class CameraController : public engine::Behaviour {
public:
    // Movements of this length or less per update never move the camera.
    static constexpr float MinDragDelta = 20.0f;
    // Pixels from the touch start that complete the drag step.
    static constexpr float DragTutorialDistance = 100.0f;

    engine::Handle<engine::VirtualCamera> virtualCamera;
    float scrollSens = 0.001f;     // path position per unit of finger movement
    engine::Vector3 startPos;      // where the current touch began (z = 0)
    bool isTouchingFloor = false;  // the last answer of IsTouchingFloor

    void Start() override;

    void OnFingerDown(engine::Vector2 obj);
    void OnFingerMove(engine::Vector2 obj);
    void OnTouchDeltaScreen(engine::Vector2 delta);
    void OnFingerUp(engine::Vector2 touch);

    // Whether the pointer (the first finger on the screen) is over an object tagged "Floor":
    // a ray from the main camera of unlimited length over all layers. With no finger or no hit
    // the last answer stands.
    bool IsTouchingFloor();

    engine::DollyBody* DollyBody() const { return _dollyBody.Get(); }

private:
    void MovePath(float amount);
    static TouchController* LevelTouchController();

    engine::Handle<engine::DollyBody> _dollyBody;
};

}  // namespace game
