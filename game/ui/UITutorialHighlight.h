#pragma once

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

// A spotlight over the screen for guided first play: the darkening (the SpotlightMask on this
// object) with a cut-out that is put over a target and grown, a hand that points or
// demonstrates a movement, and a hint under the cut-out. Off when the tutorial is done.
// The darkening stops touches only while shown; hidden or off, every finger reaches the game.
class UITutorialHighlight : public engine::Behaviour {
public:
    static constexpr float ShowDuration = 0.5f;
    // The cut-out's scale when hidden: wide open, so nothing is darkened.
    static constexpr float HiddenScale = 30.0f;

    engine::Handle<engine::Button> screenButton;
    engine::Handle<engine::GameObject> unmask;
    engine::Handle<engine::GameObject> hand;
    engine::Handle<engine::Text> hintText;

    // The id of the hand's "Scratch" trigger.
    static int Scratch();

    void Awake() override;

    void SetHandTrigger(int id);
    void ShowWorld(engine::GameObject& targetTransform, float targetScale);
    void ShowWorld(engine::GameObject& targetTransform, engine::Vector3 offset, float targetScale);
    void ShowUI(engine::Vector3 screenPosition, float targetScale, bool handEnabled);
    void ShowUI(engine::Vector3 screenPosition, const engine::Sprite& unMaskSprite, const std::string& hint,
                float targetScale);
    void Hide(bool disableAfter);

    // The hand presses at the start, moves to the end and lifts, every 2.4 s; the world
    // variant takes world positions, the UI one screen positions.
    engine::Routine TutorialRoutineWorld(engine::Vector3 startPosition, engine::Vector3 endPosition);
    engine::Routine TutorialRoutineUI(engine::Vector3 startPosition, engine::Vector3 endPosition);

private:
    engine::Routine HandRoutine(engine::Vector3 startPosition, engine::Vector3 endPosition, bool world);
    engine::Vector3 ToScreen(engine::Vector3 worldPosition) const;
    void SetCatchesTouches(bool value);

    engine::Sprite _circleDefault;
    engine::Handle<engine::Image> _unmaskImage;
    engine::Handle<engine::Image> _handImage;
    engine::Handle<engine::Animator> _handAnimator;
    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<engine::SpotlightMask> _mask;
    bool _isTutorial = true;
};

}  // namespace game
