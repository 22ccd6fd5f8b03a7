#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/core/ObjectFlagKey.h"

namespace game {

class MoneyStashArea;
class Store;
class UnlockArea;

// One shop slot: ties its unlock zone, its shop and the shop's money pile together and
// remembers per level whether the shop is bought.
class StoreController : public engine::Behaviour {
public:
    engine::Handle<UnlockArea> unlockArea;
    engine::Handle<Store> store;  // a Store or a Stand
    int upgradePrice = 0;
    engine::Handle<MoneyStashArea> StashArea;
    int cashAmount = 0;  // money objects one visit drops
    // The slot's preferences key: a GUID (36 lowercase characters, 8-4-4-4-12). Designer data
    // holds it; it is never made at run time, or every run would forget the purchase.
    std::string saveKey;
    bool UnlockedByDefault = false;

    // Saved per level index under "<level index><saveKey>".
    bool HasUnlocked() const;
    void SetHasUnlocked(bool value);

    // Brings the slot into its saved state. Runs once: the level and bought stairs may both
    // call it, and a second run would list the shop twice and drop the money on its pile.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    int GetIncomeValue();
    int CurrentIncome() const { return _currentIncome; }

    // Replaces saveKey with a new GUID, whatever it held. A designer tool: the game never calls it.
    void GenerateKey();

private:
    mutable ObjectFlagKey _flagKey;
    int _currentIncome = 0;
    bool _initialized = false;
};

}  // namespace game
