#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine {
class WorldSprite;
class WorldText;
}  // namespace engine

namespace game {

class Stairs;

// The pay zone of a flight of stairs. Buying it raises popularity by 3, switches on the upper
// floor's content (starting up its shop slots) and re-targets the camera path.
class StairsUnlockArea : public engine::Behaviour {
public:
    static constexpr float PopularityGain = 3.0f;

    engine::Handle<Stairs> stairs;  // set by the stairs before their first frame
    engine::Handle<engine::WorldSprite> indicatorSprite;
    // Off while the stairs are not bought; switched on in list order when they are.
    std::vector<engine::Handle<engine::GameObject>> UnlockList;

    int unlockPrice = 0;
    engine::Handle<engine::WorldText> priceText;
    engine::Handle<engine::GameObject> unlockObject;  // shown while not bought

    void CheckUnlock();
    void Unlock();
    void DecreaseMoney();
    // The bought state: zone hidden, every UnlockList element on, its shop slots started.
    void SetUnlock();
    // The not-bought state.
    void SwitchOffUnlockables();
    void CheckUpgradeable(int ChangeAmount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ColorsChanged(bool colorBlind);

    engine::Sprite _designedIndicator;  // the indicator's own sprite, kept while it shows the lock
};

}  // namespace game
