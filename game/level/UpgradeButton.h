#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/core/ObjectFlagKey.h"

namespace engine {
class WorldSprite;
class WorldText;
}  // namespace engine

namespace game {

class Store;

// A shop's one-time upgrade zone: a tap that the currency covers pays the slot's upgradePrice
// and swaps the default model for the upgraded one.
class UpgradeButton : public engine::Behaviour {
public:
    // The button's preferences key: a GUID, as for the slot. Never made at run time.
    std::string saveKey;
    engine::Handle<Store> _store;  // set by Initialize

    engine::Handle<engine::WorldSprite> indicatorSprite;
    engine::Handle<engine::WorldText> upgradePriceText;
    engine::Handle<engine::GameObject> defaultStoreObject;
    engine::Handle<engine::GameObject> levelUpStoreObject;

    // Saved per level index under "<level index><saveKey>".
    bool HasUpgrade() const;
    void SetHasUpgrade(bool value);

    UpgradeButton* Initialize(Store& store);
    // Buys the upgrade when the currency covers the price and it is not bought yet.
    void Press();
    void CheckUpgradeable(int ChangeAmount);

    // Replaces saveKey with a new GUID. A designer tool: the game never calls it.
    void GenerateKey();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    int Price() const;
    void ColorsChanged(bool colorBlind);
    void SetLevelUpObjects();
    void UpgradeParticle();

    mutable ObjectFlagKey _flagKey;
    engine::Sprite _designedIndicator;  // the indicator's own sprite, kept while it shows the lock
};

}  // namespace game
