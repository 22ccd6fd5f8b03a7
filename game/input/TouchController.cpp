/*
 * Turns finger events into taps on zones and buttons and into sweeps that collect money, and leads
 * the player through the tutorial. A finger down remembers what lies under it, and the finger up
 * acts only if it finds the same thing again; moves in between collect money. The tutorial's
 * progress lives in DataManager flags: TutorialDelay reads them to set up the pending step, and
 * OnFingerUp sets the store and stair flags and moves the hand on.
 */
#include "game/input/TouchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"
#include "game/input/TouchManager.h"
#include "game/level/LevelController.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/CollectableMoney.h"
#include "game/services/AudioManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

namespace {
// Looked up anew at every call; null while the game manager or its UI manager is missing, which
// callers have to check.
UIManager* Ui() {
    GameManager* gameManager = GameManager::Instance();
    return gameManager ? gameManager->uiManager.Get() : nullptr;
}

UIGamePlay* GamePlay() {
    UIManager* ui = Ui();
    return ui ? ui->gamePlay.Get() : nullptr;
}
}  // namespace

// The camera is taken once here; without one, touches find no zones and no money. The tutorial
// delay starts even when there is no touch manager, so its hints and locks still appear.
TouchController* TouchController::Initialize(LevelController& level) {
    _level = &level;
    _mainCamera = engine::Camera::main();
    GameManager* gameManager = GameManager::Instance();
    if (TouchManager* touch = gameManager ? gameManager->touchManager.Get() : nullptr) {
        touch->OnTouchBegin.Add(this, &TouchController::OnFingerDown);
        touch->OnTouchMoveScreen.Add(this, &TouchController::OnFingerMove);
        touch->OnTouchEnd.Add(this, &TouchController::OnFingerUp);
        _subscribed = true;
    } else {
        LogManager::LogError("TouchController: no touch manager to listen to", this);
    }
    StartRoutine(TutorialDelay());
    return this;
}

// Mirrors the three Add calls in Initialize and must be kept in step with them. The flag is
// cleared first, so a second call does nothing, and a touch manager that is already gone needs no
// removal.
void TouchController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    GameManager* gameManager = GameManager::Instance();
    if (TouchManager* touch = gameManager ? gameManager->touchManager.Get() : nullptr) {
        touch->OnTouchBegin.Remove(this, &TouchController::OnFingerDown);
        touch->OnTouchMoveScreen.Remove(this, &TouchController::OnFingerMove);
        touch->OnTouchEnd.Remove(this, &TouchController::OnFingerUp);
    }
}

LevelController* TouchController::Level() const {
    return _level.Get();
}

// Counts down the pause that OnFingerMove starts on touching money. The value runs on below zero,
// so canMove stays true until money is touched again.
void TouchController::Update() {
    intervalTime -= world().DeltaTime();
    canMove = intervalTime <= 0.0f;
}

// The component must sit on the same object as the collider that was hit. A hit on an object
// without a T gives null, just like a miss.
template <class T>
T* TouchController::ZoneUnder(engine::Vector2 touch, engine::LayerMask mask) const {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({touch.x, touch.y, 0.0f}), hit, MaxRayDistance,
                                  mask))
        return nullptr;
    return hit.collider->gameObject().GetComponent<T>();
}

UnlockArea* TouchController::IsTouchingUnlockArea(engine::Vector2 touch) const {
    return ZoneUnder<UnlockArea>(touch, unlockArea);
}

// Uses the same layer mask as the shop zones; the component type alone tells the two kinds apart,
// so stair colliders must lie in those layers too.
StairsUnlockArea* TouchController::IsTouchingStairUnlockArea(engine::Vector2 touch) const {
    return ZoneUnder<StairsUnlockArea>(touch, unlockArea);
}

UpgradeButton* TouchController::IsTouchingUpgradeButton(engine::Vector2 touch) const {
    return ZoneUnder<UpgradeButton>(touch, upgradeButton);
}

// Overwrites all three selections, with null where nothing was hit, so a choice left from an
// earlier touch cannot be confirmed by this one.
void TouchController::OnFingerDown(engine::Vector2 touch) {
    _sweepCount = 0;
    _selectedUnlockArea = IsTouchingUnlockArea(touch);
    _selectedStairUnlockArea = IsTouchingStairUnlockArea(touch);
    _selectedUpgradeButton = IsTouchingUpgradeButton(touch);
}

void TouchController::OnFingerMove(engine::Vector2 obj) {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    // A sphere instead of a thin ray, so the finger also picks up money it passes close to.
    if (!engine::Physics::SphereCast(camera->ScreenPointToRay({obj.x, obj.y, 0.0f}), MoneySweepRadius, hit,
                                     MaxRayDistance, moneyLayerMask))
        return;
    if (CollectableMoney* money = hit.collider->gameObject().GetComponent<CollectableMoney>()) {
        // Set before Collect is asked, so money that refuses to be collected still holds back
        // canMove.
        intervalTime = MoveBlockTime;
        // The coin sound rises in pitch with every object the same sweep collects.
        if (money->Collect(camera)) {
            // The first object of a sweep plays with 0, the second with 1, the third with 2; a
            // finger down or up starts again at 0.
            if (AudioManager* audio = AudioManager::Current()) audio->PlayUp(_sweepCount);
            ++_sweepCount;
        }
    }
}

void TouchController::OnFingerUp(engine::Vector2 touch) {
    _sweepCount = 0;
    UnlockArea* area = IsTouchingUnlockArea(touch);
    // Sliding off the zone before release cancels the tap. The null test matters: a touch that
    // began and ended on nothing would otherwise compare equal.
    if (area && area == _selectedUnlockArea.Get()) {
        area->CheckUnlock();
        // Only the pending step advances: in a later building, or the first again, the zones the
        // tutorial names are bought like any other, without bringing the hand back for good.
        if (area == tutorialUnlockArea.Get() && !DataManager::IsStoreTutorial()) {
            DataManager::SetIsStoreTutorial(true);
            UIGamePlay* gamePlay = GamePlay();
            if (gamePlay) gamePlay->ResetTutoHand();
            // Lifts the lock TutorialDelay put on the stairs. The right-hand shop zone stays
            // locked until EnableStoreRightUnlockArea is called.
            SetZoneTouchable(stairUnlockArea.Get(), true);
            if (gamePlay && stairUnlockArea) gamePlay->SetTutoHandPos(PositionOf(stairUnlockArea.Get()));
        }
    }

    StairsUnlockArea* stairs = IsTouchingStairUnlockArea(touch);
    if (stairs && stairs == _selectedStairUnlockArea.Get()) {
        stairs->CheckUnlock();
        if (stairs == stairUnlockArea.Get() && !DataManager::IsStairTutorial()) {
            DataManager::SetIsStairTutorial(true);
            if (UIGamePlay* gamePlay = GamePlay()) {
                gamePlay->ResetTutoHand();
                gamePlay->SetDragHandPos(SecondFloorPosition());
            }
        }
    }

    UpgradeButton* button = IsTouchingUpgradeButton(touch);
    if (button && button == _selectedUpgradeButton.Get()) button->Press();
}

// The flags are read after the wait, so a step finished during the delay is not shown again. At
// most one of the three blocks runs: store pending, then stairs pending, then drag pending; with
// all three flags set, nothing is locked or pointed at.
engine::Routine TouchController::TutorialDelay() {
    co_await engine::WaitForSeconds{TutorialStartDelay};
    UIGamePlay* gamePlay = GamePlay();
    if (!DataManager::IsStoreTutorial()) {
        SetZoneTouchable(storeRightUnlockArea.Get(), false);
        SetZoneTouchable(stairUnlockArea.Get(), false);
        if (gamePlay && tutorialUnlockArea) gamePlay->SetTutoHandPos(PositionOf(tutorialUnlockArea.Get()));
        SetUpgradeButtonsInteractable(false);
    }
    // The stairs are left touchable here, unlike in the block above, because they are the zone to
    // tap next.
    if (DataManager::IsStoreTutorial() && !DataManager::IsStairTutorial()) {
        SetZoneTouchable(storeRightUnlockArea.Get(), false);
        SetUpgradeButtonsInteractable(false);
        if (gamePlay && stairUnlockArea) gamePlay->SetTutoHandPos(PositionOf(stairUnlockArea.Get()));
    }
    if (DataManager::IsStoreTutorial() && DataManager::IsStairTutorial() && !DataManager::IsDragTutorial()) {
        SetUpgradeButtonsInteractable(false);
        SetZoneTouchable(storeRightUnlockArea.Get(), false);
        if (gamePlay) gamePlay->SetDragHandPos(SecondFloorPosition());
    }
}

void TouchController::EnableStoreRightUnlockArea() {
    SetZoneTouchable(storeRightUnlockArea.Get(), true);
}

// Switches only the collider: the zone stays in the scene but the touch rays no longer find it.
// Callers may pass null for a zone the designer left unset.
void TouchController::SetZoneTouchable(engine::Behaviour* zone, bool touchable) {
    if (!zone) return;
    if (engine::Collider* collider = zone->gameObject().GetComponent<engine::Collider>())
        collider->SetEnabled(touchable);
}

// Does not check for null; callers test the handle first.
engine::Vector3 TouchController::PositionOf(const engine::Behaviour* zone) {
    return zone->transform().Position();
}

// Index 1 is the second floor, so the list needs at least two entries. Otherwise the error is
// logged and this object's own position keeps the hint at a valid point.
engine::Vector3 TouchController::SecondFloorPosition() const {
    LevelController* level = _level.Get();
    if (level && level->floorList.size() > 1)
        if (Floor* floor = level->floorList[1].Get()) return floor->transform().Position();
    LogManager::LogError("TouchController: the level has no second floor for the drag hint", this);
    return transform().Position();
}

void TouchController::SetUpgradeButtonsInteractable(bool value) {
    UIManager* ui = Ui();
    UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr;
    if (!overlay) return;
    if (engine::Button* income = overlay->incomeButton.Get()) income->SetInteractable(value);
    if (engine::Button* popularity = overlay->popularityButton.Get()) popularity->SetInteractable(value);
}

}  // namespace game
