/*
 * Passes the alert on to the overlay, found afresh through the game manager on each call.
 */
#include "game/level/CurrencyAlert.h"

#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

void CurrencyTextAlert() {
    GameManager* gameManager = GameManager::Instance();
    UIManager* ui = gameManager ? gameManager->uiManager.Get() : nullptr;
    if (UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr) overlay->CurrencyTextAlert();
}

}  // namespace game
