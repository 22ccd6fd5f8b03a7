/*
 * Answers pointer events on a button with scale, sound and vibration. Awake picks the object to
 * scale and records its rest scale, and the handlers compute their targets from that record, not
 * from the current scale. An accepted press sets a flag that exit and release both require and
 * clear, so a press ends once, by whichever comes first.
 */
#include "game/ui/ButtonFeedback.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

void ButtonFeedback::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        if (engine::Graphic* target = button->targetGraphic.Get())
            _buttonTargetTransform = &target->gameObject();
    // Must follow the choice of target above, since ScaledObject reads it; earlier, this would
    // record the wrong object's scale.
    _startSize = ScaledObject().transform().LocalScale();
}

engine::GameObject& ButtonFeedback::ScaledObject() {
    engine::GameObject* target = _buttonTargetTransform.Get();
    return target ? *target : gameObject();
}

bool ButtonFeedback::Interactable() const {
    const engine::Button* button = _button.Get();
    return !button || button->interactable();
}

void ButtonFeedback::ScaleTo(engine::Vector3 targetScale) {
    if (_scaleTween.IsActive()) _scaleTween.Kill(true);
    _scaleTween = engine::DOScale(ScaledObject().transform(), targetScale, ScaleDuration);
}

void ButtonFeedback::OnPointerDown(const engine::PointerEventData&) {
    if (!Interactable()) return;
    _isPointerDown = true;
    if (hasHaptic) HapticManager::GenerateHaptic(PresetType::MediumImpact);
    // A rest scale of 2 goes to 2.2, or to 1.8 when the button shrinks.
    if (isAnimated) ScaleTo(_startSize * (isScaleBigger ? 1.1f : 0.9f));
}

void ButtonFeedback::OnPointerExit(const engine::PointerEventData&) {
    if (!_isPointerDown) return;
    // Cleared here so that the release after dragging off finds no press and plays no sound.
    _isPointerDown = false;
    if (Interactable() && isAnimated) ScaleTo(_startSize);
}

void ButtonFeedback::OnPointerUp(const engine::PointerEventData&) {
    if (!_isPointerDown) return;
    _isPointerDown = false;
    if (hasClick)
        if (GameManager* gm = GameManager::Instance())
            if (AudioManager* audio = gm->audioManager.Get()) audio->Play(audio->tap);
    if (hasHaptic) HapticManager::GenerateHaptic(PresetType::Selection);
    if (Interactable() && isAnimated) ScaleTo(_startSize);
}

void ButtonFeedback::OnDestroy() {
    // The tween may scale another object than this one, so it is finished here instead of running
    // on without its owner.
    if (_scaleTween.IsActive()) _scaleTween.Kill(true);
}

}  // namespace game
