/*
 * Turns swipes, wheel notches and keys into changes of the dolly's pathPosition; the virtual
 * camera's own update later turns that fraction into a place on the track. Swipes move it
 * directly, while keys and the wheel start a glide tween toward a floor's stop or an end of the
 * track. The two share _glideTarget, which is negative when no glide is under way. Start must have
 * found the dolly body first, as without it every movement is a no-op.
 */
#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/DollyTrack.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/input/TouchManager.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

void CameraController::Start() {
    if (TouchManager* touch = GameManager::Instance()->touchManager.Get()) {
        touch->OnTouchMoveDelta.Add(this, &CameraController::OnTouchDeltaScreen);
        touch->OnTouchBegin.Add(this, &CameraController::OnFingerDown);
        touch->OnTouchEnd.Add(this, &CameraController::OnFingerUp);
        touch->OnTouchMoveScreen.Add(this, &CameraController::OnFingerMove);
    }
    // The dolly body is looked up once, on the virtual camera's own object, and kept as a handle.
    if (engine::VirtualCamera* camera = virtualCamera.Get())
        _dollyBody = camera->gameObject().GetComponent<engine::DollyBody>();
}

TouchController* CameraController::LevelTouchController() {
    LevelManager* levels = GameManager::Instance()->levelManager.Get();
    if (!levels) return nullptr;
    LevelController* level = levels->currentLevelData.levelController.Get();
    return level ? level->touchController.Get() : nullptr;
}

// Clamping keeps the position a valid fraction of the track: at 0.98, an amount of 0.05 stops at
// 1.
void CameraController::MovePath(float amount) {
    if (engine::DollyBody* body = _dollyBody.Get())
        body->pathPosition = engine::Mathf::Clamp01(body->pathPosition + amount);
}

void CameraController::OnFingerDown(engine::Vector2 obj) {
    startPos = {obj.x, obj.y, 0.0f};
}

// Needs the drag step plus at least one of the store and stair steps. A level without a touch
// controller does not block movement; one that exists decides through canMove.
bool CameraController::MayMove() const {
    bool tutorialDone =
        (DataManager::IsStoreTutorial() || DataManager::IsStairTutorial()) && DataManager::IsDragTutorial();
    if (!tutorialDone) return false;
    TouchController* touch = LevelTouchController();
    return !touch || touch->canMove;
}

void CameraController::OnTouchDeltaScreen(engine::Vector2 delta) {
    // The threshold measures the whole movement, sideways included, but only the vertical part
    // moves the camera. With the default scrollSens, a delta of (0, 30) advances the path by 0.03.
    if (delta.Magnitude() <= MinDragDelta || !MayMove()) return;
    // A swipe takes over from a glide to a floor.
    _glide.Kill();
    // Clearing the target makes the next floor step count from where the swipe leaves the camera,
    // not from the abandoned destination.
    _glideTarget = -1.0f;
    MovePath(delta.y * scrollSens);
}

void CameraController::Update() {
    const auto* keys = world().FindService<engine::KeyInput>();
    if (!keys) return;
    using engine::Key;
    const float wheel = keys->Wheel();
    // The cast drops fractions, so a wheel value of 2.7 gives two floors. A smaller turn such as
    // 0.4 would give none, so the next line raises it to one whole step in its direction.
    int floors = static_cast<int>(wheel);
    if (floors == 0 && wheel != 0.0f) floors = wheel > 0.0f ? 1 : -1;
    if (keys->Pressed(Key::PageUp) || keys->Pressed(Key::Up)) ++floors;
    if (keys->Pressed(Key::PageDown) || keys->Pressed(Key::Down)) --floors;
    // Home and End take precedence over steps gathered in the same frame, and Home over End.
    // Opposite keys pressed together cancel out to zero and start nothing.
    if (keys->Pressed(Key::Home))
        GoToEnd(false);
    else if (keys->Pressed(Key::End))
        GoToEnd(true);
    else if (floors != 0)
        StepFloors(floors);
}

// Measures 201 evenly spaced points, both ends included, so the answer is a multiple of 0.005. A
// finer result costs more track evaluations for each floor at each step.
float CameraController::PathPositionNear(const engine::DollyTrack& track, const engine::Vector3& point) {
    constexpr int kSamples = 200;
    float best = 0.0f, bestDistance = 1e30f;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const float d = engine::Vector3::Distance(track.EvaluatePositionAtUnit(t), point);
        // The strict comparison keeps the lowest position when two samples are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

// Stops are recomputed at each call, so newly unlocked floors and a moved track count at once.
// Without a track or a level the list is empty, and StepFloors then goes to the track's ends.
std::vector<float> CameraController::FloorStops() const {
    std::vector<float> stops;
    engine::DollyBody* body = _dollyBody.Get();
    const engine::DollyTrack* track = body ? body->path.Get() : nullptr;
    LevelManager* levels = GameManager::Instance()->levelManager.Get();
    LevelController* level = levels ? levels->currentLevelData.levelController.Get() : nullptr;
    if (!track || !level) return stops;
    for (const engine::Handle<Floor>& floor : level->floorList)
        if (floor && floor->stair && floor->stair->HasUnlocked() && floor->PathTransform)
            stops.push_back(PathPositionNear(*track, floor->PathTransform->transform().Position()));
    // StepFloors takes the first match from either end, which is the nearest stop only in a sorted
    // list.
    std::sort(stops.begin(), stops.end());
    return stops;
}

void CameraController::StepFloors(int floors) {
    engine::DollyBody* body = _dollyBody.Get();
    if (!body || floors == 0 || !MayMove()) return;
    // Steps count from where a glide under way is going, so two quick notches go two floors.
    float at = _glideTarget >= 0.0f ? _glideTarget : body->pathPosition;
    // Tolerance that stops a camera resting on a stop from finding that same stop again. It is
    // below the 0.005 spacing of PathPositionNear's results, so neighbouring stops stay distinct.
    constexpr float kSame = 1e-3f;
    const std::vector<float> stops = FloorStops();
    // With stops 0.2, 0.5 and 0.8, two floors up from 0.5 go to 0.8 and then, with no stop left,
    // to 1.
    for (; floors > 0; --floors) {
        auto next = std::find_if(stops.begin(), stops.end(), [at](float s) { return s > at + kSame; });
        at = next != stops.end() ? *next : 1.0f;
    }
    // Searching backwards finds the highest stop below: from 0.5 one floor down is 0.2, and
    // another is 0.
    for (; floors < 0; ++floors) {
        auto below = std::find_if(stops.rbegin(), stops.rend(), [at](float s) { return s < at - kSame; });
        at = below != stops.rend() ? *below : 0.0f;
    }
    GlideTo(at);
}

void CameraController::GoToEnd(bool top) {
    if (_dollyBody && MayMove()) GlideTo(top ? 1.0f : 0.0f);
}

void CameraController::GlideTo(float position) {
    engine::DollyBody* body = _dollyBody.Get();
    if (!body) return;
    // The running tween must end before a new one starts, or both would write pathPosition.
    _glide.Kill();
    _glideTarget = engine::Mathf::Clamp01(position);
    // The glide is this script's, so it ends with it; the dolly is reached by handle.
    engine::Handle<engine::DollyBody> dolly = body;
    engine::Handle<CameraController> self = this;
    // Starts from the dolly's current position and takes FloorStepTime whatever the distance, so a
    // trip to the end of the track is faster, not longer. On completion the target returns to -1
    // and later steps count from the real position.
    _glide = engine::Tween::To<float>(
                 *this, [dolly] { return dolly ? dolly->pathPosition : 0.0f; },
                 [dolly](float t) {
                     if (dolly) dolly->pathPosition = t;
                 },
                 _glideTarget, FloorStepTime)
                 .OnComplete([self] {
                     if (CameraController* controller = self.Get()) controller->_glideTarget = -1.0f;
                 });
}

// Completes the drag step once: the store and stair steps must be done, and the flag set below
// turns away later moves. It calls MovePath directly because MayMove refuses until that flag is
// set.
void CameraController::OnFingerMove(engine::Vector2 obj) {
    if (!DataManager::IsStoreTutorial() || !DataManager::IsStairTutorial() || DataManager::IsDragTutorial())
        return;
    // Measured from the touch's start, so many small moves add up to the required distance.
    if (engine::Vector3::Distance(startPos, {obj.x, obj.y, 0.0f}) <= DragTutorialDistance) return;
    MovePath(std::fabs(startPos.y - obj.y) * scrollSens);
    engine::Log::Info("Kapatt");
    // Saved before the interface is touched, so a missing UI manager or overlay skips only its own
    // changes and the step still counts.
    DataManager::SetIsDragTutorial(true);
    if (TouchController* touch = LevelTouchController()) touch->EnableStoreRightUnlockArea();
    UIManager* ui = GameManager::Instance()->uiManager.Get();
    if (!ui) return;
    if (UIOverlay* overlay = ui->overlay.Get()) {
        if (engine::Button* income = overlay->incomeButton.Get()) income->SetInteractable(true);
        if (engine::Button* popularity = overlay->popularityButton.Get()) popularity->SetInteractable(true);
    }
    if (UIGamePlay* gamePlay = ui->gamePlay.Get()) gamePlay->ResetTutoHand();
}

void CameraController::OnFingerUp(engine::Vector2 /*touch*/) {}

bool CameraController::IsTouchingFloor() {
    engine::Camera* camera = engine::Camera::main();
    std::vector<engine::Finger*> fingers = world().Service<engine::FingerInput>().Fingers();
    if (!camera || fingers.empty()) return isTouchingFloor;
    engine::Vector2 pointer = fingers.front()->ScreenPosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), hit))
        return isTouchingFloor;
    // Only an actual hit updates the remembered answer; the early returns above hand back the
    // previous one.
    isTouchingFloor = hit.collider->gameObject().CompareTag("Floor");
    return isTouchingFloor;
}

}  // namespace game
