#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The always-present layer: the currency counter, the two upgrade buttons and the pop-up
// shown while the device has no internet.
class UIOverlay : public engine::Behaviour {
public:
    engine::Handle<engine::Text> currencyText;
    engine::Handle<engine::GameObject> noInternetPopUp;
    engine::Handle<engine::Button> incomeButton;
    engine::Handle<engine::Button> popularityButton;

    // Shows an amount in its short form (1.5K).
    void UpdateCurrencyText(int value);
    // Flashes the counter red after money was spent.
    void CurrencyTextAlert();
    // Shows the pop-up exactly while the internet is not reachable.
    void CheckForInternetConnection();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Checks 1 s after start and every 3 s after that, on a fixed schedule. A disabled overlay
    // does not check; enabled again after a missed check, it checks at once and then goes on
    // with the schedule.
    engine::Routine CheckConnectionRepeatedly();

    engine::TweenHandle _colorTween;
    double nextCheck_ = 0.0;
};

}  // namespace game
