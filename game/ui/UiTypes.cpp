/*
 * Makes the UI classes known to the engine by name. One function fills the type registry with the
 * classes and their fields, then a second table with the methods that UI events call. Each entry
 * pairs a string with a member pointer: the compiler checks the pointer, but it cannot tell
 * whether the string belongs to it, so renaming a member means looking at both halves.
 */
#include "game/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiEvents.h"
#include "game/core/GameManager.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UIBackKey.h"
#include "game/ui/UIDisabledColor.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorialHighlight.h"

namespace game {

void RegisterGameUiTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // Each chain of Field calls belongs to the Register call that starts it, so the semicolon ends
    // one class's list. This is the one class here with a Check as well; the function is handed
    // over by address and is not called at this point.
    r.Register<UIManager>("UIManager")
        .Field("mainMenu", &UIManager::mainMenu)
        .Field("gamePlay", &UIManager::gamePlay)
        .Field("levelEnd", &UIManager::levelEnd)
        .Field("overlay", &UIManager::overlay)
        .Field("flyingCurrency", &UIManager::flyingCurrency)
        .Check(&GameManager::CheckStartedByGameManager);
    // No fields to fill, but the class still takes part in the method table below through its play
    // button.
    r.Register<UIMainMenu>("UIMainMenu");
    r.Register<UIGamePlay>("UIGamePlay").Field("tutoHand", &UIGamePlay::tutoHand);
    r.Register<UILevelEnd>("UILevelEnd")
        .Field("successPanel", &UILevelEnd::successPanel)
        .Field("successIcons", &UILevelEnd::successIcons)
        .Field("successIconImage", &UILevelEnd::successIconImage)
        .Field("successShine", &UILevelEnd::successShine)
        .Field("failPanel", &UILevelEnd::failPanel)
        .Field("failIcons", &UILevelEnd::failIcons)
        .Field("failIconImage", &UILevelEnd::failIconImage);
    r.Register<UILevelProgress>("UILevelProgress")
        .Field("levelText", &UILevelProgress::levelText)
        .Field("countText", &UILevelProgress::countText)
        .Field("barFill", &UILevelProgress::barFill);
    // Just the four public handles are listed. The colour tween and the time of the next check are
    // private, so their member pointers cannot be formed here, and they start from their defaults.
    r.Register<UIOverlay>("UIOverlay")
        .Field("currencyText", &UIOverlay::currencyText)
        .Field("noInternetPopUp", &UIOverlay::noInternetPopUp)
        .Field("incomeButton", &UIOverlay::incomeButton)
        .Field("popularityButton", &UIOverlay::popularityButton);
    r.Register<UIFlyingCurrency>("UIFlyingCurrency")
        .Field("flyingCurrency", &UIFlyingCurrency::flyingCurrency);
    r.Register<UITutorialHighlight>("UITutorialHighlight")
        .Field("screenButton", &UITutorialHighlight::screenButton)
        .Field("unmask", &UITutorialHighlight::unmask)
        .Field("hand", &UITutorialHighlight::hand)
        .Field("hintText", &UITutorialHighlight::hintText);

    // The music switch is bound like the others although UISettings::Start gives it no stored
    // value.
    r.Register<UISettings>("UISettings")
        .Field("hapticToggle", &UISettings::hapticToggle)
        .Field("soundToggle", &UISettings::soundToggle)
        .Field("musicToggle", &UISettings::musicToggle)
        .Field("colorBlindToggle", &UISettings::colorBlindToggle);
    // OnValueChange is registered as a field beside the images, the knob positions and the value,
    // so the event is part of the switch's data rather than an entry in the method table.
    r.Register<ToggleButton>("ToggleButton")
        .Field("toggleMainImage", &ToggleButton::toggleMainImage)
        .Field("toggleMainOn", &ToggleButton::toggleMainOn)
        .Field("toggleMainOff", &ToggleButton::toggleMainOff)
        .Field("toggleKnob", &ToggleButton::toggleKnob)
        .Field("knobOnPosition", &ToggleButton::knobOnPosition)
        .Field("knobOffPosition", &ToggleButton::knobOffPosition)
        .Field("value", &ToggleButton::value)
        .Field("OnValueChange", &ToggleButton::OnValueChange);
    r.Register<ButtonFeedback>("ButtonFeedback")
        .Field("isAnimated", &ButtonFeedback::isAnimated)
        .Field("isScaleBigger", &ButtonFeedback::isScaleBigger)
        .Field("hasClick", &ButtonFeedback::hasClick)
        .Field("hasHaptic", &ButtonFeedback::hasHaptic);
    r.Register<UIDisabledColor>("UIDisabledColor").Field("disabledColor", &UIDisabledColor::disabledColor);
    r.Register<SafeArea>("SafeArea");
    r.Register<UIBackKey>("UIBackKey").Field("settings", &UIBackKey::settings);

    // The class is the template argument and the string names just the method, which keeps plain
    // names such as Show and Hide tied to UISettings. The four toggle handlers take the switch's
    // new bool.
    engine::UiEvents::RegisterMethod<UISettings>("OnSoundToggled", &UISettings::OnSoundToggled);
    engine::UiEvents::RegisterMethod<UISettings>("OnMusicToggled", &UISettings::OnMusicToggled);
    engine::UiEvents::RegisterMethod<UISettings>("OnHapticToggled", &UISettings::OnHapticToggled);
    engine::UiEvents::RegisterMethod<UISettings>("OnColorBlindToggled", &UISettings::OnColorBlindToggled);
    // These two take no argument, unlike the toggle handlers above, yet go through the same call;
    // the method's signature is taken from the pointer.
    engine::UiEvents::RegisterMethod<UISettings>("Show", &UISettings::Show);
    engine::UiEvents::RegisterMethod<UISettings>("Hide", &UISettings::Hide);
    engine::UiEvents::RegisterMethod<UIDisabledColor>("SetState", &UIDisabledColor::SetState);
    engine::UiEvents::RegisterMethod<UIMainMenu>("OnPlayButtonClick", &UIMainMenu::OnPlayButtonClick);
    // The two ways on from the level end screen, next level and restart, are separate methods, so
    // each needs its own entry.
    engine::UiEvents::RegisterMethod<UILevelEnd>("OnNextLevelButtonClick",
                                                 &UILevelEnd::OnNextLevelButtonClick);
    engine::UiEvents::RegisterMethod<UILevelEnd>("OnRestartLevelButtonClick",
                                                 &UILevelEnd::OnRestartLevelButtonClick);
}

}  // namespace game
