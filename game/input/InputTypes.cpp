/*
 * Ties the two touch scripts to the names under which designer data creates them and fills their
 * fields.
 */
#include "game/input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/input/TouchManager.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"

namespace game {

void RegisterInputTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The strings are the keys the data uses, separate from the C++ names: renaming a member is
    // free, but changing a string breaks data that still uses the old one.
    r.Register<TouchManager>("TouchManager")
        .Field("ignoreUITouches", &TouchManager::ignoreUITouches)
        .Check(&GameManager::CheckStartedByGameManager);
    r.Register<TouchController>("TouchController")
        .Field("unlockArea", &TouchController::unlockArea)
        .Field("upgradeButton", &TouchController::upgradeButton)
        .Field("moneyLayerMask", &TouchController::moneyLayerMask)
        .Field("storeRightUnlockArea", &TouchController::storeRightUnlockArea)
        .Field("stairUnlockArea", &TouchController::stairUnlockArea)
        .Field("tutorialUnlockArea", &TouchController::tutorialUnlockArea);
}

}  // namespace game
