#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// Press feedback of a screen button: a medium impact and a scale pulse on press, the tap sound
// and a selection tick on release; dragging off before release springs the button back
// without sound. A press on a button that is not interactable gives nothing.
class ButtonFeedback : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr float ScaleDuration = 0.1f;

    bool isAnimated = true;
    bool isScaleBigger = true;
    bool hasClick = true;
    bool hasHaptic = true;

    // Tweens what is scaled (the button's target graphic, or this object) to a scale, after
    // finishing any running scale tween at once so that presses never drift the rest size.
    void ScaleTo(engine::Vector3 targetScale);

    engine::Vector3 StartSize() const { return _startSize; }
    // What is scaled: the target graphic's object, or this object when the button has none.
    engine::GameObject& ScaledObject();

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

private:
    // A button-less widget counts as interactable.
    bool Interactable() const;

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::GameObject> _buttonTargetTransform;
    engine::Vector3 _startSize{1, 1, 1};
    bool _isPointerDown = false;
    engine::TweenHandle _scaleTween;
};

}  // namespace game
