#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class WorldSprite;
}

namespace game {

// How a price says whether the currency covers it. The designed cues are colour alone: a price
// label black or red, an indicator green or red, the counter flashing red. With the player's
// colour-blind switch on (DataManager::ColorBlindFriendly) they become blue for "can buy" and
// orange for "cannot" (from the Okabe-Ito set, apart under protanopia, deuteranopia and
// tritanopia), darker for "can" and lighter for "cannot" so that even grey tells them apart, and
// an indicator that cannot be bought shows a lock instead of its arrow.
class AffordabilityPalette {
public:
    static constexpr const char* LockSprite = "lock";

    static engine::Color PriceText(bool affordable);
    static engine::Color Indicator(bool affordable);
    // What the counter flashes when money is spent.
    static engine::Color CounterFlash();
    // Puts an indicator in its state: its designed sprite, or the lock when the switch is on and
    // the price is not covered.
    static void Show(engine::WorldSprite& indicator, const engine::Sprite& designed, bool affordable);
    // The sprite a money icon beside a price shows: its designed one, or the lock as above.
    static engine::Sprite Icon(const engine::Sprite& designed, bool affordable);
};

}  // namespace game
