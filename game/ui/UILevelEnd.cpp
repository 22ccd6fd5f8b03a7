/*
 * Opens the success or fail panel of the level-end screen. A win prepares its content first,
 * shrinking the icon and shine to nothing and queuing their growth, then switches the panel on; a
 * loss just switches its panel on. Both button handlers reload the scene.
 */
#include "game/ui/UILevelEnd.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/ListExtensions.h"
#include "game/level/LevelManager.h"

namespace game {

void UILevelEnd::Show(bool isSuccess) {
    if (isSuccess) {
        ShowSuccessPanel();
    } else {
        ShowFailPanel();
    }
}

void UILevelEnd::ShowSuccessPanel() {
    if (engine::Image* icon = successIconImage.Get()) {
        // An empty icon list leaves the designer's sprite in place.
        if (!successIcons.empty()) icon->SetSprite(ListExtensions::RandomItem(successIcons));
        icon->transform().SetLocalScale(engine::Vector3::Zero());
        // Both delays are 0.25 s, so the icon reaches full size at 0.45 s and the shine at 0.75 s.
        engine::DOScale(icon->transform(), 1.0f, 0.2f).SetDelay(0.25f).SetEase(engine::Ease::OutBack);
    }
    if (engine::GameObject* shine = successShine.Get()) {
        shine->transform().SetLocalScale(engine::Vector3::Zero());
        engine::DOScale(shine->transform(), 1.0f, 0.5f).SetDelay(0.25f);
    }
    if (engine::GameObject* panel = successPanel.Get()) panel->SetActive(true);
}

void UILevelEnd::ShowFailPanel() {
    if (engine::GameObject* panel = failPanel.Get()) panel->SetActive(true);
}

void UILevelEnd::OnNextLevelButtonClick() {
    LevelManager::ReloadScene();
}
void UILevelEnd::OnRestartLevelButtonClick() {
    LevelManager::ReloadScene();
}

}  // namespace game
