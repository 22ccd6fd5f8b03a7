#pragma once

namespace game {

// Registers the screens, the flying currency and their button methods.
void RegisterGameUiTypes();

}  // namespace game
