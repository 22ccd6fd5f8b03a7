#include "game/ui/UIOverlay.h"

#include "engine/core/World.h"
#include "engine/platform/InternetReachability.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DataManager.h"
#include "game/core/IntegerExtensions.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

namespace {
constexpr double FirstCheckDelay = 1.0;
constexpr double CheckInterval = 3.0;
}  // namespace

void UIOverlay::OnEnable() {
    DataManager::OnCurrencyUpdated.Add(this, &UIOverlay::UpdateCurrencyText);
    // Disabling ends the timer's routine; enabled again, it picks up its schedule.
    if (HasStarted()) StartRoutine(CheckConnectionRepeatedly());
}

void UIOverlay::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &UIOverlay::UpdateCurrencyText);
}

void UIOverlay::Start() {
    UpdateCurrencyText(DataManager::Currency());
    nextCheck_ = world().Time() + FirstCheckDelay;
    StartRoutine(CheckConnectionRepeatedly());
}

void UIOverlay::UpdateCurrencyText(int value) {
    if (engine::Text* text = currencyText.Get()) text->SetText(IntegerExtensions::LargeIntToString(value));
}

void UIOverlay::CurrencyTextAlert() {
    engine::Text* text = currencyText.Get();
    if (!text) return;
    _colorTween.Kill();
    engine::Handle<engine::Text> handle(text);
    // The way back to white is not kept: a later alert leaves it running.
    _colorTween = engine::DOColor(*text, AffordabilityPalette::CounterFlash(), 0.4f).OnComplete([handle] {
        if (engine::Text* t = handle.Get()) engine::DOColor(*t, engine::Color::White(), 0.3f);
    });
}

void UIOverlay::CheckForInternetConnection() {
    bool offline = engine::InternetReachability::Get() == engine::NetworkReachability::NotReachable;
    if (engine::GameObject* popUp = noInternetPopUp.Get()) popUp->SetActive(offline);
}

engine::Routine UIOverlay::CheckConnectionRepeatedly() {
    // Times are counted from the start, so waiting frame by frame never drifts the schedule.
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(nextCheck_ - world().Time())};
        CheckForInternetConnection();
        // Checks missed while disabled come down to this one check; the schedule is kept.
        do {
            nextCheck_ += CheckInterval;
        } while (nextCheck_ <= world().Time());
    }
}

}  // namespace game
