/*
 * Turns touch events into movement along a dolly track. Start subscribes the handlers and finds
 * the DollyBody. After that the drag-tutorial flag decides which handler acts: OnFingerMove while
 * that step is open, OnTouchDeltaScreen once it is done. Both go through MovePath, which changes
 * only pathPosition; the camera moves when the body is next applied.
 */
#include "game/camera/CameraController.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/input/TouchManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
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
    // Looked up once, so a virtualCamera assigned after Start has no effect on scrolling.
    if (engine::VirtualCamera* camera = virtualCamera.Get())
        _dollyBody = camera->gameObject().GetComponent<engine::DollyBody>();
}

TouchController* CameraController::LevelTouchController() {
    // Walked again on each call so that a change of level is followed; a gap anywhere in the chain
    // gives null.
    LevelManager* levels = GameManager::Instance()->levelManager.Get();
    if (!levels) return nullptr;
    LevelController* level = levels->currentLevelData.levelController.Get();
    return level ? level->touchController.Get() : nullptr;
}

void CameraController::MovePath(float amount) {
    if (engine::DollyBody* body = _dollyBody.Get())
        body->pathPosition = engine::Mathf::Clamp01(body->pathPosition + amount);
}

void CameraController::OnFingerDown(engine::Vector2 obj) {
    startPos = {obj.x, obj.y, 0.0f};
}

void CameraController::OnTouchDeltaScreen(engine::Vector2 delta) {
    bool tutorialDone =
        (DataManager::IsStoreTutorial() || DataManager::IsStairTutorial()) && DataManager::IsDragTutorial();
    if (!tutorialDone || delta.Magnitude() <= MinDragDelta) return;
    TouchController* touch = LevelTouchController();
    // Only a controller that forbids moving blocks the scroll; a level without one does not.
    if (touch && !touch->canMove) return;
    // The threshold measures both axes but only y scrolls, so a sideways swipe moves nothing. At
    // the default scrollSens a delta of 50 shifts the camera by 0.05 of the track.
    MovePath(delta.y * scrollSens);
}

void CameraController::OnFingerMove(engine::Vector2 obj) {
    if (!DataManager::IsStoreTutorial() || !DataManager::IsStairTutorial() || DataManager::IsDragTutorial())
        return;
    if (engine::Vector3::Distance(startPos, {obj.x, obj.y, 0.0f}) <= DragTutorialDistance) return;
    // fabs makes this step move forward along the track whichever way the finger went: 150 pixels
    // up or down both add 0.15.
    MovePath(std::fabs(startPos.y - obj.y) * scrollSens);
    engine::Log::Info("Kapatt");
    // The guard above tests this flag; once it is set, the unlocks below do not run again and
    // normal scrolling takes over.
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
    isTouchingFloor = hit.collider->gameObject().CompareTag("Floor");
    return isTouchingFloor;
}

}  // namespace game
