/*
 * Brings a shop slot into its saved state. Initialize hands the slot to its zone, shop and money
 * pile, then shows the shop if it is bought and the zone if not. Only bought shops join the
 * level's storeList here; UnlockArea::Unlock adds a shop when it is paid for.
 */
#include "game/level/StoreController.h"

#include "engine/core/Random.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/UnlockArea.h"
#include "game/money/MoneyStashArea.h"

namespace game {

bool StoreController::HasUnlocked() const {
    return DataManager::GetObjectFlag(_flagKey, saveKey);
}

void StoreController::SetHasUnlocked(bool value) {
    DataManager::SetObjectFlag(_flagKey, saveKey, value);
}

void StoreController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Written before the flag is read below, so a slot unlocked by default already counts as
    // bought on its first run.
    if (UnlockedByDefault) SetHasUnlocked(true);
    if (UnlockArea* area = unlockArea.Get()) area->Initialize(*this);
    if (Store* shop = store.Get()) shop->Initialize(*this);
    if (MoneyStashArea* stash = StashArea.Get()) stash->Initialize(*this);

    const bool bought = HasUnlocked();
    if (bought) {
        LevelController* level = LevelController::Current();
        if (level && store)
            level->storeList.push_back(store);
        else
            LogManager::LogError("StoreController: no current level or shop to list", this);
    }
    if (unlockArea) unlockArea->gameObject().SetActive(!bought);
    if (store) store->gameObject().SetActive(bought);
}

int StoreController::GetIncomeValue() {
    _currentIncome = cashAmount;
    return _currentIncome;
}

void StoreController::GenerateKey() {
    saveKey = engine::Random::NewUuid();
}

}  // namespace game
