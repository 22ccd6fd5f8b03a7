#pragma once

namespace game {

// Registers the input scripts that designer data can name.
void RegisterInputTypes();

}  // namespace game
