#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

// The level-end screen with a success panel (a random icon popping in before a shine) and a
// fail panel. The panels stay as shown until the scene is reloaded.
class UILevelEnd : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> successPanel;
    std::vector<engine::Sprite> successIcons;
    engine::Handle<engine::Image> successIconImage;
    engine::Handle<engine::GameObject> successShine;
    engine::Handle<engine::GameObject> failPanel;
    // Kept in the same shape as the success panel's; showing the fail panel picks no icon.
    std::vector<engine::Sprite> failIcons;
    engine::Handle<engine::Image> failIconImage;

    void Show(bool isSuccess);
    void ShowSuccessPanel();
    void ShowFailPanel();

    // Bound to the panels' buttons. A success has already advanced the saved level index, so
    // reloading starts the next level; after a failure it restarts the same one.
    void OnNextLevelButtonClick();
    void OnRestartLevelButtonClick();
};

}  // namespace game
