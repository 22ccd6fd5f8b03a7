/*
 * Passes a press of the play button on to the game manager.
 */
#include "game/ui/UIMainMenu.h"

#include "game/core/GameManager.h"

namespace game {

void UIMainMenu::OnPlayButtonClick() {
    GameManager::Instance()->LevelStart();
}

}  // namespace game
