#pragma once

namespace game {

// Registers the player character's scripts.
void RegisterPlayerTypes();

}  // namespace game
