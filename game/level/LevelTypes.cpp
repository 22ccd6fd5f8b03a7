#include "game/level/LevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/input/TouchController.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"

namespace game {

void RegisterLevelTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.RegisterRecord<LevelData>("LevelData")
        .Field("levelId", &LevelData::levelId)
        .Field("levelTemplate", &LevelData::levelTemplate);
    r.Register<LevelManager>("LevelManager").Field("levels", &LevelManager::levels);
    r.Register<LevelController>("LevelController")
        .Field("touchController", &LevelController::touchController)
        .Field("exitPos", &LevelController::exitPos)
        .Field("floorList", &LevelController::floorList);
    r.Register<Floor>("Floor").Field("PathTransform", &Floor::PathTransform).Field("stair", &Floor::stair);
    r.Register<Stairs>("Stairs")
        .Field("saveKey", &Stairs::saveKey)
        .Field("UnlockedByDefault", &Stairs::UnlockedByDefault);
}

}  // namespace game
