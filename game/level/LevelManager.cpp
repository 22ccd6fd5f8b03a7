/*
 * Decides which level is played and records it in currentLevelData. A level already standing in
 * the scene is taken first; otherwise the saved index picks a list entry and its template is
 * instantiated. The record is written only after the level's own Initialize has returned, so an
 * early error return leaves it as it was.
 */
#include "game/level/LevelManager.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/level/LevelController.h"

namespace game {

LevelController* LevelManager::currentLevel() const {
    return currentLevelData.levelController.Get();
}

LevelManager* LevelManager::Initialize() {
    if (LevelController* inScene = world().FindObjectOfType<LevelController>()) {
        LevelData data;
        data.levelId = "Test Level";
        data.levelController = inScene->Initialize();
        currentLevelData = data;
        LogManager::LogWarning("Level Initialized From Scene !", this);
        return this;
    }
    if (levels.empty()) {
        LogManager::LogError("Levels Missing !", this);
        return this;
    }

    // With 3 levels, index 7 gives 1, and -1 gives (-1 + 3) % 3 = 2, because % keeps the sign of
    // its left operand. The empty check above keeps the divisor from being zero.
    const int count = static_cast<int>(levels.size());
    // A corrupted negative index still picks an entry instead of reading out of range.
    const int index = ((DataManager::CurrentLevelIndex() % count) + count) % count;
    const LevelData& entry = levels[index];
    engine::GameObject* copy = entry.levelTemplate ? entry.levelTemplate->Instantiate(world()) : nullptr;
    LevelController* level = copy ? copy->GetComponent<LevelController>() : nullptr;
    if (!level) {
        LogManager::LogError("LevelManager: levels/" + std::to_string(index) + "/levelTemplate (" +
                                 entry.levelId + ") has no LevelController at its root",
                             this);
        // The copy is already in the world, so it must be taken out again when it cannot serve as
        // a level.
        if (copy) world().Destroy(*copy);
        return this;
    }
    LevelData data;
    data.levelId = entry.levelId;
    data.levelTemplate = entry.levelTemplate;
    data.levelController = level->Initialize();
    currentLevelData = data;
    return this;
}

void LevelManager::ReloadScene() {
    engine::Tween::KillAll();
    engine::World::Current().ReloadScene();
}

}  // namespace game
