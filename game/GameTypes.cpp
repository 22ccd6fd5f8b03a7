/*
 * Runs the registration function of each engine and game module in turn, so that one call prepares
 * the registry for data naming their classes. It keeps no state, so a repeated call repeats them
 * all, and each has to tolerate that. A new module needs its own call here.
 */
#include "game/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/VcamTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/core/CoreTypes.h"
#include "game/customers/CustomersTypes.h"
#include "game/input/InputTypes.h"
#include "game/level/LevelTypes.h"
#include "game/money/MoneyTypes.h"
#include "game/ui/UiTypes.h"

namespace game {

void RegisterAllTypes() {
    RegisterCoreTypes();
    engine::RegisterCameraTypes();
    engine::RegisterAnimTypes();
    engine::RegisterVcamTypes();
    RegisterCameraGameTypes();
    RegisterInputTypes();
    engine::RegisterNavTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    RegisterLevelTypes();
    RegisterCustomersTypes();
    RegisterMoneyTypes();
    engine::RegisterUiTypes();
    RegisterGameUiTypes();
}

}  // namespace game
