#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The tints a button gives its target graphic in each state.
struct ButtonColors {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A screen button: a finger lifted over the button it went down on clicks it, if the button
// is interactable then. Its target graphic (the Graphic on the same object unless set) shows
// the state by tint.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    Handle<Graphic> targetGraphic;
    ButtonColors colors;
    UiEvent<> onClick;
    // Told the new value when interactable changes, so that labels can show it.
    UiEvent<bool> onInteractableChanged;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // A finger went down on the button and is still over it.
    bool IsPressed() const { return pressed_ && inside_; }

    void OnValidate() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void UpdateTint();
    void TakeDefaultTarget();

    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace engine
