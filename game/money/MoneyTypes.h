#pragma once

namespace game {

// Registers the money classes that designer data can name.
void RegisterMoneyTypes();

}  // namespace game
