#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace game {

// An on/off switch: a background that changes picture and a knob that slides between two
// markers. It changes on press, with a tap sound and a selection tick, and reports the new
// value through OnValueChange. It stores nothing itself.
class ToggleButton : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Handle<engine::Image> toggleMainImage;
    engine::Sprite toggleMainOn;
    engine::Sprite toggleMainOff;
    engine::Handle<engine::GameObject> toggleKnob;
    engine::Handle<engine::GameObject> knobOnPosition;
    engine::Handle<engine::GameObject> knobOffPosition;
    bool value = false;
    engine::UiEvent<bool> OnValueChange;

    // Shows a state without reporting it.
    void SetValue(bool state);

    void OnPointerDown(const engine::PointerEventData& data) override;

private:
    // A quick second press turns the knob around from where it is.
    engine::TweenHandle knobTween_;
};

}  // namespace game
