/*
 * Sells a flight of stairs and switches the floor content behind it on or off. CheckUnlock
 * compares the currency with the price and hands over to Unlock, which saves the purchase, plays
 * the effects and shows the new state through SetUnlock. Stairs::Start calls SetUnlock directly
 * for stairs already bought, and SwitchOffUnlockables for the others. While enabled, the zone
 * redraws its indicator whenever the currency or the colour-blind setting changes.
 */
#include "game/level/StairsUnlockArea.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/level/CurrencyAlert.h"
#include "game/level/LevelController.h"
#include "game/level/Stairs.h"
#include "game/level/StoreController.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

void StairsUnlockArea::Awake() {
    // Read before CheckUpgradeable runs below, because that call may put another sprite on the
    // indicator and the designed one could then no longer be read back.
    if (indicatorSprite) _designedIndicator = indicatorSprite->sprite();
    if (priceText) priceText->SetText(std::to_string(unlockPrice));
    CheckUpgradeable(0);
}

void StairsUnlockArea::OnEnable() {
    DataManager::OnCurrencyUpdated.Add(this, &StairsUnlockArea::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Add(this, &StairsUnlockArea::ColorsChanged);
    CheckUpgradeable(0);
}

void StairsUnlockArea::ColorsChanged(bool /*colorBlind*/) {
    CheckUpgradeable(0);
}

void StairsUnlockArea::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &StairsUnlockArea::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Remove(this, &StairsUnlockArea::ColorsChanged);
}

// The amount is ignored and the balance read afresh, so callers without a change to report pass 0.
void StairsUnlockArea::CheckUpgradeable(int /*ChangeAmount*/) {
    if (engine::WorldSprite* indicator = indicatorSprite.Get())
        AffordabilityPalette::Show(*indicator, _designedIndicator, DataManager::Currency() >= unlockPrice);
}

void StairsUnlockArea::CheckUnlock() {
    if (DataManager::Currency() >= unlockPrice) Unlock();
}

// Does not compare the balance with the price; CheckUnlock does that first. A direct call with 10
// in hand and a price of 50 would pass -40 to SetCurrency.
void StairsUnlockArea::Unlock() {
    Stairs* flight = stairs.Get();
    if (!flight) {
        LogManager::LogError("StairsUnlockArea: no stairs set this zone up", this);
        return;
    }
    // What is saved comes first and back to back: the bought flag, the payment, the popularity.
    flight->SetHasUnlocked(true);
    DecreaseMoney();
    DataManager::SetPopularity(DataManager::Popularity() + PopularityGain);

    if (AudioManager* audio = AudioManager::Current()) audio->PlayConfetti();
    if (engine::ParticleEffect* particle = flight->stairsUnlockParticle.Get()) particle->Play();
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    SetUnlock();
    if (LevelController* level = LevelController::Current()) level->SetCamPath();
}

void StairsUnlockArea::DecreaseMoney() {
    DataManager::SetCurrency(DataManager::Currency() - unlockPrice);
    CurrencyTextAlert();
}

void StairsUnlockArea::SetUnlock() {
    if (unlockObject) unlockObject->SetActive(false);
    gameObject().SetActive(false);
    // Switching one element on may switch others; each is looked up again.
    const std::vector<engine::Handle<engine::GameObject>> list = UnlockList;
    for (const engine::Handle<engine::GameObject>& element : list) {
        // Requested once per list entry, an empty one included, and also when Stairs::Start
        // restores a bought flight.
        HapticManager::GenerateHapticWithInterval(PresetType::HeavyImpact, 0.1f);
        if (!element) continue;
        element->SetActive(true);
        // The slots are collected as handles first, so the loop below can test each one again
        // after the Initialize of the slot before it.
        std::vector<engine::Handle<StoreController>> slots;
        for (StoreController* slot : element->GetComponentsInChildren<StoreController>())
            slots.emplace_back(slot);
        for (const engine::Handle<StoreController>& slot : slots)
            if (slot) slot->Initialize();
    }
}

void StairsUnlockArea::SwitchOffUnlockables() {
    if (unlockObject) unlockObject->SetActive(true);
    for (const engine::Handle<engine::GameObject>& element : UnlockList)
        if (element) element->SetActive(false);
}

}  // namespace game
