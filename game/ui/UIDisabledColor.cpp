/*
 * Recolours a label and an image through two events. Awake records the starting colours and
 * subscribes handlers for the parts it finds; SetState then raises one event, which runs them.
 */
#include "game/ui/UIDisabledColor.h"

#include "engine/core/GameObject.h"

namespace game {

void UIDisabledColor::Awake() {
    if (engine::Text* text = gameObject().GetComponent<engine::Text>()) {
        text_ = text;
        // Recorded only here, so disabling twice in a row cannot make the disabled colour the one
        // to restore.
        textStartColor_ = text->color();
        OnEnabled.Add(this, &UIDisabledColor::RestoreText);
        OnDisabled.Add(this, &UIDisabledColor::DisableText);
    }
    if (engine::Image* image = gameObject().GetComponent<engine::Image>()) {
        image_ = image;
        imageStartColor_ = image->color();
        OnEnabled.Add(this, &UIDisabledColor::RestoreImage);
        OnDisabled.Add(this, &UIDisabledColor::DisableImage);
    }
}

void UIDisabledColor::SetState(bool state) {
    if (state) {
        OnEnabled.Invoke();
    } else {
        OnDisabled.Invoke();
    }
}

void UIDisabledColor::RestoreText() {
    if (engine::Text* text = text_.Get()) text->SetColor(textStartColor_);
}

void UIDisabledColor::DisableText() {
    // Read at each call, so a changed disabledColor shows the next time the control is disabled.
    if (engine::Text* text = text_.Get()) text->SetColor(disabledColor);
}

void UIDisabledColor::RestoreImage() {
    if (engine::Image* image = image_.Get()) image->SetColor(imageStartColor_);
}

void UIDisabledColor::DisableImage() {
    if (engine::Image* image = image_.Get()) image->SetColor(disabledColor);
}

}  // namespace game
