#pragma once

namespace game {

// Registers every engine and game class that designer data can name. Idempotent.
void RegisterAllTypes();

}  // namespace game
