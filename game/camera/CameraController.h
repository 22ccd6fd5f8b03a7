#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
class DollyTrack;
}

namespace game {

class TouchController;

// Moves the dolly camera up and down the building when the player swipes, and completes the
// tutorial's drag step on the first long enough move. On a desktop the wheel, Page Up and Page
// Down (and the arrow keys) move it floor by floor, Home and End to the ends of its track, under
// the swipe's rules.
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

    // Seconds the camera takes from one floor to the next on a key or a wheel notch.
    static constexpr float FloorStepTime = 0.35f;

    void Start() override;
    void Update() override;

    void OnFingerDown(engine::Vector2 obj);
    void OnFingerMove(engine::Vector2 obj);
    void OnTouchDeltaScreen(engine::Vector2 delta);
    void OnFingerUp(engine::Vector2 touch);

    // Whether the pointer (the first finger on the screen) is over an object tagged "Floor":
    // a ray from the main camera of unlimited length over all layers. With no finger or no hit
    // the last answer stands.
    bool IsTouchingFloor();

    engine::DollyBody* DollyBody() const { return _dollyBody.Get(); }

    // The track position nearest a point: where the camera shows what stands there.
    static float PathPositionNear(const engine::DollyTrack& track, const engine::Vector3& point);
    // To the next open floor's stop above (floors > 0) or below (< 0), or to an end of the track
    // when there is none; nothing before the drag step or within 0.7 s of a collection.
    void StepFloors(int floors);
    void GoToEnd(bool top);

private:
    void MovePath(float amount);
    bool MayMove() const;
    // The stops of the open floors on the track, lowest first.
    std::vector<float> FloorStops() const;
    void GlideTo(float position);
    static TouchController* LevelTouchController();

    engine::Handle<engine::DollyBody> _dollyBody;
    engine::TweenHandle _glide;
    float _glideTarget = -1.0f;  // where a glide under way ends
};

}  // namespace game
