#pragma once

namespace game {

// Registers the decorative behaviours for designer data.
void RegisterDecorTypes();

}  // namespace game
