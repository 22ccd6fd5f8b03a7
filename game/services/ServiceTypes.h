#pragma once

namespace game {

// Registers the designer fields of the sound scripts.
void RegisterServiceTypes();

}  // namespace game
