#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::SetInteractable(bool value) {
    bool changed = interactable_ != value;
    interactable_ = value;
    UpdateTint();
    if (changed) onInteractableChanged.Invoke(value);
}

void Button::TakeDefaultTarget() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Data-built buttons take their default target when built, so that other scripts can read it
// before the button first wakes up; buttons made in code when they wake up.
void Button::OnValidate() {
    TakeDefaultTarget();
}
void Button::Awake() {
    TakeDefaultTarget();
}

void Button::OnEnable() {
    UpdateTint();
}

void Button::OnDisable() {
    pressed_ = false;
    inside_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(colors.normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    inside_ = true;
    UpdateTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    UpdateTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable_) {
        g->SetTint(colors.disabledColor);
    } else if (IsPressed()) {
        g->SetTint(colors.pressedColor);
    } else {
        g->SetTint(colors.normalColor);
    }
}

}  // namespace engine
