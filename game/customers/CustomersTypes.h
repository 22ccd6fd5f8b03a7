#pragma once

namespace game {

// Registers the customer classes that designer data can name.
void RegisterCustomersTypes();

}  // namespace game
