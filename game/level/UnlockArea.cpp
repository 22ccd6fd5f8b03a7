/*
 * Handles the purchase of a shop slot. Initialize links the zone to its slot and sets the icon and
 * the price colour, which later currency and colour-blind events keep current while the zone is
 * enabled. CheckUnlock tests the balance and calls Unlock, which saves and pays, lists the shop
 * with the level, plays the effects and swaps the zone for the shop. Unlock gives up with an error
 * unless Initialize has supplied a slot that has a shop.
 */
#include "game/level/UnlockArea.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/level/CurrencyAlert.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

void UnlockArea::Awake() {
    if (priceText) priceText->SetText(std::to_string(unlockPrice));
}

void UnlockArea::OnEnable() {
    DataManager::OnCurrencyUpdated.Add(this, &UnlockArea::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Add(this, &UnlockArea::ColorsChanged);
}

void UnlockArea::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &UnlockArea::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Remove(this, &UnlockArea::ColorsChanged);
}

void UnlockArea::ColorsChanged(bool /*colorBlind*/) {
    CheckUpgradeable(0);
}

void UnlockArea::Initialize(StoreController& storeController) {
    transform().SetLocalScale({0, 0, 0});
    engine::DOScale(transform(), engine::Vector3{1, 1, 1}, 0.4f);
    _storeController = &storeController;
    SetSprite();
    CheckUpgradeable(0);
}

void UnlockArea::SetSprite() {
    size_t index = unlockType == UnlockType::ShopUnlock ? 0 : 1;
    if (iconSprite && index < unlockSprites.size()) iconSprite->SetSprite(unlockSprites[index]);
}

// A balance equal to the price counts as enough, as in CheckUnlock: at a price of 100, 100 passes
// and 99 does not.
void UnlockArea::CheckUpgradeable(int /*changeAmount*/) {
    if (priceText)
        priceText->SetColor(AffordabilityPalette::PriceText(DataManager::Currency() >= unlockPrice));
}

void UnlockArea::CheckUnlock() {
    if (DataManager::Currency() >= unlockPrice) Unlock();
}

// Leaves the balance test to CheckUnlock and takes the price whatever the currency is.
void UnlockArea::Unlock() {
    StoreController* slot = _storeController.Get();
    Store* shop = slot ? slot->store.Get() : nullptr;
    if (!shop) {
        LogManager::LogError("UnlockArea: not initialized by a shop slot with a shop", this);
        return;
    }
    // The bought flag and the payment are written back to back before anything else runs, so
    // no later step can leave the shop bought and unpaid, or paid and not bought.
    slot->SetHasUnlocked(true);
    DecreaseMoney();
    if (LevelController* level = LevelController::Current())
        level->storeList.emplace_back(shop);
    else
        LogManager::LogError("UnlockArea: no current level to list the shop in", this);

    HapticManager::GenerateHaptic(PresetType::MediumImpact);
    if (AudioManager* audio = AudioManager::Current()) audio->PlayConfetti();
    if (engine::ParticleEffect* particle = shop->unlockParticle.Get()) {
        // The shop is still inactive here and is about to be scaled to zero. Under the slot, the
        // effect depends on neither.
        particle->gameObject().SetParent(&slot->gameObject(), true);
        particle->Play();
    }
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Set before the shop is switched on, so it does not show at full size before it starts to
    // grow.
    shop->transform().SetLocalScale({0, 0, 0});
    shop->gameObject().SetActive(true);
    engine::DOScale(shop->transform(), engine::Vector3{1, 1, 1}, 0.25f);
    gameObject().SetActive(false);
}

void UnlockArea::DecreaseMoney() {
    DataManager::SetCurrency(DataManager::Currency() - unlockPrice);
    CurrencyTextAlert();
}

}  // namespace game
