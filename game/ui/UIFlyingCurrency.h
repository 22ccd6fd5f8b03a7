#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace game {

// Collected money flies as icons from where it lay to the currency counter; each icon adds
// its share to the currency when it arrives, 1.02 s after it appeared. Positions are screen
// pixels. Icons that arrived wait, switched off at the scene root, to fly again: a reused icon
// goes back to the end of the layer with the template's placement, as a new copy would.
class UIFlyingCurrency : public engine::Behaviour {
public:
    // The icon that is copied; its own position, at the counter, is where every icon goes.
    engine::Handle<engine::GameObject> flyingCurrency;

    // Flies `currencyIncrease` from a screen point: above 4 as `maxCount` equal shares and a
    // remainder icon, otherwise as single units, one icon every 0.1 s. The first icon is made
    // during the call. A `maxCount` below 1 counts as 1, so no money is ever lost.
    void CurrencyCollected(engine::Vector3 startPosition, int currencyIncrease, int maxCount);
    // The same from the centre of the screen.
    void CurrencyCollected(int currencyIncrease, int maxCount);

    // Currency collected that has not reached the counter yet.
    int64_t ValueInFlight() const { return _valueInFlight; }
    // Icons that arrived and wait to fly again.
    size_t IdleIcons() const { return _idleIcons.size(); }
    static constexpr size_t MaxIdleIcons = 64;

    void OnDestroy() override;

private:
    engine::Routine Distribute(engine::Vector3 startPosition, int currencyIncrease, int maxCount);
    void FlyCurrency(engine::Vector3 startPosition, int currencyIncrease);
    void Arrive(int currencyIncrease);
    engine::GameObject* TakeIcon(const engine::GameObject& original);
    void ReturnIcon(engine::GameObject& icon);

    int64_t _valueInFlight = 0;
    std::vector<engine::Handle<engine::GameObject>> _idleIcons;
};

}  // namespace game
