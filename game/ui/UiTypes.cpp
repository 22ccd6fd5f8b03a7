#include "game/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiEvents.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"
#include "game/ui/UITutorialHighlight.h"

namespace game {

void RegisterGameUiTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIManager>("UIManager")
        .Field("mainMenu", &UIManager::mainMenu)
        .Field("gamePlay", &UIManager::gamePlay)
        .Field("levelEnd", &UIManager::levelEnd)
        .Field("overlay", &UIManager::overlay)
        .Field("flyingCurrency", &UIManager::flyingCurrency);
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

    engine::UiEvents::RegisterMethod<UIMainMenu>("OnPlayButtonClick", &UIMainMenu::OnPlayButtonClick);
    engine::UiEvents::RegisterMethod<UILevelEnd>("OnNextLevelButtonClick",
                                                 &UILevelEnd::OnNextLevelButtonClick);
    engine::UiEvents::RegisterMethod<UILevelEnd>("OnRestartLevelButtonClick",
                                                 &UILevelEnd::OnRestartLevelButtonClick);
}

}  // namespace game
