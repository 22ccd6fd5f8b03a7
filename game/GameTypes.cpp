#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"

namespace game {

void RegisterAllTypes() { RegisterCoreTypes(); }

}  // namespace game
