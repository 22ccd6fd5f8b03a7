#pragma once

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Gives this object's text label and image the designer's colour while their control is
// disabled, and their colours from creation back when it is enabled again.
class UIDisabledColor : public engine::Behaviour {
public:
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Action<> OnDisabled;
    engine::Action<> OnEnabled;

    // true runs OnEnabled, false OnDisabled.
    void SetState(bool state);

    void Awake() override;

private:
    void RestoreText();
    void DisableText();
    void RestoreImage();
    void DisableImage();

    engine::Handle<engine::Text> text_;
    engine::Color textStartColor_;
    engine::Handle<engine::Image> image_;
    engine::Color imageStartColor_;
};

}  // namespace game
