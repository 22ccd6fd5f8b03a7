#pragma once

namespace game {

// What the player sees and feels after an upgrade was paid: the counter flashes red and the
// phone vibrates. Comes after the purchase is written, so a failure here loses nothing.
class UpgradeFeedback {
public:
    static void Purchased();
};

}  // namespace game
