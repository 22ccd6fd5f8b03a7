#pragma once

namespace game {

// Registers the level classes that designer data can name.
void RegisterLevelTypes();

}  // namespace game
