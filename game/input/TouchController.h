#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace game {

class LevelController;
class StairsUnlockArea;
class UnlockArea;
class UpgradeButton;

// The level's touch handling: a tap on a price zone (finger lifted over the zone it went down
// on) buys it, a finger held or swept over money collects it, and the first-play tutorial is
// sequenced here.
class TouchController : public engine::Behaviour {
public:
    static constexpr float MaxRayDistance = 200.0f;
    static constexpr float MoneySweepRadius = 0.1f;
    // After money is collected the camera drag is blocked this long.
    static constexpr float MoveBlockTime = 0.7f;
    static constexpr float TutorialStartDelay = 0.5f;

    engine::LayerMask unlockArea;      // layers of the store and stairs unlock areas
    engine::LayerMask upgradeButton;   // layers of the shop upgrade buttons
    engine::LayerMask moneyLayerMask;  // layers of the money objects
    // Untouchable until the tutorial is over.
    engine::Handle<UnlockArea> storeRightUnlockArea;
    // The tutorial's second step.
    engine::Handle<StairsUnlockArea> stairUnlockArea;
    // The tutorial's first step.
    engine::Handle<UnlockArea> tutorialUnlockArea;

    // False while intervalTime is above zero; the camera drag moves only while it is true.
    bool canMove = true;
    // Seconds left of the current block; counts down every frame and goes below zero.
    float intervalTime = 0.0f;

    // Subscribes to the touch manager's actions and starts the tutorial routine.
    TouchController* Initialize(LevelController& level);
    // Removes the subscriptions Initialize made.
    void Unsubscribe();

    LevelController* Level() const;
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }

    void OnFingerDown(engine::Vector2 touch);
    // Collects the first money object under the finger, one per update.
    void OnFingerMove(engine::Vector2 obj);
    void OnFingerUp(engine::Vector2 touch);

    // The zone of each kind under a screen point, or null.
    UnlockArea* IsTouchingUnlockArea(engine::Vector2 touch) const;
    StairsUnlockArea* IsTouchingStairUnlockArea(engine::Vector2 touch) const;
    UpgradeButton* IsTouchingUpgradeButton(engine::Vector2 touch) const;

    // Makes storeRightUnlockArea touchable: the last step of the tutorial is done.
    void EnableStoreRightUnlockArea();

    engine::Routine TutorialDelay();

    void Update() override;

private:
    template <class T>
    T* ZoneUnder(engine::Vector2 touch, engine::LayerMask mask) const;
    static void SetZoneTouchable(engine::Behaviour* zone, bool touchable);
    static engine::Vector3 PositionOf(const engine::Behaviour* zone);
    engine::Vector3 SecondFloorPosition() const;
    static void SetUpgradeButtonsInteractable(bool value);

    engine::Handle<LevelController> _level;
    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<UnlockArea> _selectedUnlockArea;
    engine::Handle<StairsUnlockArea> _selectedStairUnlockArea;
    engine::Handle<UpgradeButton> _selectedUpgradeButton;
    bool _subscribed = false;
};

}  // namespace game
