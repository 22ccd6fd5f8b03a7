#include "game/level/LevelController.h"

#include "engine/core/Routine.h"
#include "engine/vcam/DollyTrack.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"
#include "game/input/TouchController.h"
#include "game/level/Stairs.h"

namespace game {

LevelController* LevelController::Initialize() {
    if (TouchController* touch = touchController.Get())
        touch->Initialize(*this);
    else
        LogManager::LogError("LevelController: touchController is not set", this);
    return this;
}

void LevelController::Start() {
    StartRoutine(Delay());
}

engine::Routine LevelController::Delay() {
    co_await engine::WaitForSeconds{0.7f};
    SetCamPath();
}

void LevelController::SetCamPath() {
    Floor* lastOpen = nullptr;
    for (const engine::Handle<Floor>& floor : floorList)
        if (floor && floor->stair && floor->stair->HasUnlocked()) lastOpen = floor.Get();
    if (!lastOpen) return;

    GameManager* gameManager = GameManager::Instance();
    CameraManager* cameraManager = gameManager ? gameManager->cameraManager.Get() : nullptr;
    engine::DollyTrack* track = cameraManager ? cameraManager->camPath.Get() : nullptr;
    if (!track || !lastOpen->PathTransform) {
        LogManager::LogError("SetCamPath: no camera track or floor marker to move it to", this);
        return;
    }
    track->SetWaypoint(1, lastOpen->PathTransform->transform().Position());
}

}  // namespace game
