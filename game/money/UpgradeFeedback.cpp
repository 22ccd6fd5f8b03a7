/*
 * Requests a medium haptic first, then the overlay's currency alert; a missing game manager, UI
 * manager or overlay skips the alert without an error.
 */
#include "game/money/UpgradeFeedback.h"

#include "game/core/GameManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

void UpgradeFeedback::Purchased() {
    HapticManager::GenerateHaptic(PresetType::MediumImpact);
    GameManager* gameManager = GameManager::Instance();
    UIManager* ui = gameManager ? gameManager->uiManager.Get() : nullptr;
    if (UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr) overlay->CurrencyTextAlert();
}

}  // namespace game
