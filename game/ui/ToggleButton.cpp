/*
 * Keeps a switch's value, picture and knob in step through SetValue, which both presses and code
 * use. A press also plays the sound, gives the tick and raises the event.
 */
#include "game/ui/ToggleButton.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

void ToggleButton::SetValue(bool state) {
    value = state;
    if (engine::Image* image = toggleMainImage.Get()) image->SetSprite(state ? toggleMainOn : toggleMainOff);
    engine::GameObject* knob = toggleKnob.Get();
    engine::GameObject* marker = state ? knobOnPosition.Get() : knobOffPosition.Get();
    knobTween_.Kill();
    if (knob && marker) knobTween_ = engine::DOMove(knob->transform(), marker->transform().Position(), 0.1f);
}

void ToggleButton::OnPointerDown(const engine::PointerEventData&) {
    SetValue(!value);
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->Play(audio->tap);
    HapticManager::GenerateHaptic(PresetType::Selection);
    // Raised last, so a listener that calls SetValue to refuse the change has the final word.
    OnValueChange.Invoke(value);
}

}  // namespace game
