#include "game/GameTypes.h"

namespace game {

// Each module adds its Register...Types() call here as it lands.
void RegisterAllTypes() {}

}  // namespace game
