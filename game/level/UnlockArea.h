#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/level/UnlockType.h"

namespace engine {
class WorldSprite;
class WorldText;
}  // namespace engine

namespace game {

class StoreController;

// A shop slot's pay zone, shown while the slot is not bought. A tap that the currency covers
// takes the whole price and opens the shop.
class UnlockArea : public engine::Behaviour {
public:
    engine::Handle<StoreController> _storeController;  // set by Initialize
    UnlockType unlockType = UnlockType::ShopUnlock;
    // Element 0 is the ShopUnlock icon, element 1 every other kind's.
    std::vector<engine::Sprite> unlockSprites;
    engine::Handle<engine::WorldSprite> iconSprite;

    int unlockPrice = 0;
    engine::Handle<engine::WorldText> priceText;
    engine::Handle<engine::GameObject> unlockObject;  // kept for the designer; unused

    void Initialize(StoreController& storeController);
    // Buys the slot when the currency covers the price; otherwise does nothing.
    void CheckUnlock();
    void Unlock();
    void DecreaseMoney();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckUpgradeable(int changeAmount);
    void ColorsChanged(bool colorBlind);
    void SetSprite();
};

}  // namespace game
