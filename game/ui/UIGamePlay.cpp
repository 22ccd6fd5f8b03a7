/*
 * Shows a tutorial hand over a point of the world, either pulsing in place or repeating a drag.
 * Both modes place the hand through PlaceHand and keep their first tween in tutorialTween;
 * ResetTutoHand stops either one and hides the hand.
 */
#include "game/ui/UIGamePlay.h"

#include "engine/camera/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
constexpr float HiddenScale = 2.3f;
}  // namespace

void UIGamePlay::PlaceHand(const engine::Vector3& worldPos) {
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    if (engine::Camera* camera = engine::Camera::main())
        hand->transform().SetPosition(camera->WorldToScreenPoint(worldPos));
    hand->SetActive(true);
}

void UIGamePlay::SetTutoHandPos(engine::Vector3 objWorldPos) {
    PlaceHand(objWorldPos);
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    // Each loop starts again from the scale the hand had when the pulse began.
    tutorialTween =
        engine::DOScale(hand->transform(), 1.0f, 1.2f).SetEase(engine::Ease::OutBack).SetLoops(-1);
}

void UIGamePlay::SetDragHandPos(engine::Vector3 StartPos) {
    PlaceHand(StartPos);
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    engine::Handle<UIGamePlay> self(this);
    engine::Handle<engine::GameObject> handHandle(hand);
    // One round grows the hand for 0.3 s, slides it to position zero for 2 s, then calls this
    // method again with the same start. The handles end the loop quietly if the hand or the screen
    // is destroyed.
    tutorialTween = engine::DOScale(hand->transform(), 2.0f, 0.3f).OnComplete([self, handHandle, StartPos] {
        if (!handHandle) return;
        engine::DOMove(handHandle->transform(), engine::Vector3::Zero(), 2.0f).OnComplete([self, StartPos] {
            if (UIGamePlay* screen = self.Get()) screen->SetDragHandPos(StartPos);
        });
    });
}

void UIGamePlay::ResetTutoHand() {
    engine::GameObject* hand = tutoHand.Get();
    if (!hand) return;
    hand->SetActive(false);
    tutorialTween.Kill();
    // Set after the pulse is killed, which could otherwise overwrite it. The next pulse shrinks
    // from this scale to 1.
    hand->transform().SetLocalScale({HiddenScale, HiddenScale, HiddenScale});
    // The drag's slide is not held in tutorialTween, so it is killed through the object; left
    // running, its completion would show the hand again.
    engine::Tween::Kill(*hand);
}

}  // namespace game
