/*
 * Moves the tutorial cut-out, hand and hint between shown and hidden. Awake looks up the
 * components the other methods rely on, so it has to run first. The ShowWorld calls turn a world
 * point into a screen point and end in the basic ShowUI, which the hint version also builds on;
 * Hide reverses it by opening the cut-out wide and letting touches through. The hand demonstration
 * is a separate looping routine, returned to the caller, that works on the same hand object.
 */
#include "game/ui/UITutorialHighlight.h"

#include "engine/camera/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DataManager.h"

namespace game {

namespace {

constexpr float kHintDrop = 256.0f;
constexpr float kHintFadeDelay = 0.5f;
constexpr float kHintFade = 0.2f;

}  // namespace

int UITutorialHighlight::Scratch() {
    static const int id = engine::Animator::StringToHash("Scratch");
    return id;
}

void UITutorialHighlight::Awake() {
    // Switching the object off does not leave Awake: the lookups below still run, so the handles
    // are filled if it is shown later.
    if (!DataManager::IsTutorial()) gameObject().SetActive(false);
    _mainCamera = engine::Camera::main();
    if (engine::GameObject* u = unmask.Get()) _unmaskImage = u->GetComponent<engine::Image>();
    if (engine::GameObject* h = hand.Get()) {
        _handImage = h->GetComponent<engine::Image>();
        _handAnimator = h->GetComponent<engine::Animator>();
    }
    // Kept so that the basic ShowUI can bring the circle back after a call that used another
    // sprite.
    if (engine::Image* image = _unmaskImage.Get()) _circleDefault = image->sprite();
    _mask = gameObject().GetComponent<engine::SpotlightMask>();
    SetCatchesTouches(false);
}

void UITutorialHighlight::SetCatchesTouches(bool value) {
    if (engine::SpotlightMask* mask = _mask.Get()) mask->SetRaycastTarget(value);
}

void UITutorialHighlight::SetHandTrigger(int id) {
    if (engine::Animator* animator = _handAnimator.Get()) animator->SetTrigger(id);
}

engine::Vector3 UITutorialHighlight::ToScreen(engine::Vector3 worldPosition) const {
    engine::Camera* camera = _mainCamera.Get();
    return camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
}

void UITutorialHighlight::ShowWorld(engine::GameObject& targetTransform, float targetScale) {
    ShowUI(ToScreen(targetTransform.transform().Position()), targetScale, true);
}

void UITutorialHighlight::ShowWorld(engine::GameObject& targetTransform, engine::Vector3 offset,
                                    float targetScale) {
    ShowUI(ToScreen(targetTransform.transform().Position() + offset), targetScale, true);
}

void UITutorialHighlight::ShowUI(engine::Vector3 screenPosition, float targetScale, bool handEnabled) {
    if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
    if (engine::Image* image = _unmaskImage.Get()) image->SetSprite(_circleDefault);
    if (engine::GameObject* u = unmask.Get()) {
        // Ends the move and growth of a Hide still under way, which would otherwise pull against
        // the new position and scale.
        engine::Tween::Kill(*u);
        u->transform().SetPosition(screenPosition);
        // After a finished Hide the cut-out stands at scale 30, so a target scale of 2 makes it
        // close in over 0.5 s.
        engine::DOScale(u->transform(), targetScale, ShowDuration).SetEase(engine::Ease::OutCubic);
    }
    if (engine::GameObject* h = hand.Get()) {
        h->SetActive(handEnabled);
        h->transform().SetPosition(screenPosition);
    }
    SetCatchesTouches(true);
}

void UITutorialHighlight::ShowUI(engine::Vector3 screenPosition, const engine::Sprite& unMaskSprite,
                                 const std::string& hint, float targetScale) {
    // The basic version goes first because it resets the sprite to the circle, shows the hand and
    // hides the hint; the lines below override all three.
    ShowUI(screenPosition, targetScale, true);
    if (engine::Image* image = _unmaskImage.Get()) image->SetSprite(unMaskSprite);
    if (engine::GameObject* h = hand.Get()) h->SetActive(false);
    engine::Text* text = hintText.Get();
    if (!text) return;
    engine::Tween::Kill(*text);
    text->SetText(hint);
    text->gameObject().SetActive(true);
    text->transform().SetPosition(screenPosition + engine::Vector3{0, -1, 0} * kHintDrop);
    // Starts clear, then fades in from 0.5 s to 0.7 s, just as the cut-out's 0.5 s scaling ends.
    text->SetColor({0, 0, 0, 0});
    engine::DOColor(*text, engine::Color::White(), kHintFade).SetDelay(kHintFadeDelay);
}

void UITutorialHighlight::Hide(bool disableAfter) {
    SetCatchesTouches(false);
    if (engine::GameObject* u = unmask.Get()) {
        engine::Tween::Kill(*u);
        const engine::Vector3 centre{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                     static_cast<float>(engine::Screen::Height()) * 0.5f, 0};
        engine::DOMove(u->transform(), centre, ShowDuration);
        // A handle, not a pointer, because the object may be gone when the tween ends half a
        // second later.
        engine::Handle<engine::GameObject> self(gameObject());
        engine::DOScale(u->transform(), HiddenScale, ShowDuration)
            .SetEase(engine::Ease::InCubic)
            .OnComplete([self, disableAfter] {
                if (engine::GameObject* go = self.Get(); go && disableAfter) go->SetActive(false);
            });
    }
    if (engine::GameObject* h = hand.Get()) h->SetActive(false);
    if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
}

engine::Routine UITutorialHighlight::TutorialRoutineWorld(engine::Vector3 startPosition,
                                                          engine::Vector3 endPosition) {
    return HandRoutine(startPosition, endPosition, true);
}

engine::Routine UITutorialHighlight::TutorialRoutineUI(engine::Vector3 startPosition,
                                                       engine::Vector3 endPosition) {
    return HandRoutine(startPosition, endPosition, false);
}

// A pass takes 0.2 + 0.2 + 1.5 + 0.5 = 2.4 s. The hand and image are fetched again after waits, as
// either may be destroyed meanwhile; a missing one ends the routine.
engine::Routine UITutorialHighlight::HandRoutine(engine::Vector3 startPosition, engine::Vector3 endPosition,
                                                 bool world) {
    while (_isTutorial) {
        co_await engine::WaitForSeconds{0.2f};
        engine::GameObject* h = hand.Get();
        engine::Image* image = _handImage.Get();
        if (!h || !image) co_return;
        // World points are converted anew in each pass, so the hand still starts at the right spot
        // after the camera has moved.
        h->transform().SetPosition(world ? ToScreen(startPosition) : startPosition);
        engine::DOColor(*image, engine::Color::White(), 0.2f);
        engine::DOScale(h->transform(), 0.75f, 0.2f);
        co_await engine::WaitForSeconds{0.2f};
        if (!(h = hand.Get())) co_return;
        engine::DOMove(h->transform(), world ? ToScreen(endPosition) : endPosition, 1.5f)
            .SetEase(engine::Ease::InOutCubic);
        co_await engine::WaitForSeconds{1.5f};
        if (!(h = hand.Get()) || !(image = _handImage.Get())) co_return;
        engine::DOColor(*image, {0, 0, 0, 0}, 0.2f);
        engine::DOScale(h->transform(), 1.0f, 0.2f);
        co_await engine::WaitForSeconds{0.5f};
    }
}

}  // namespace game
