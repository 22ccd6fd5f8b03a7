/*
 * Starts a level in two stages and sets how far the camera track reaches. Initialize hands the
 * level to the touch controller and the customer manager; Start later starts the shop slots and,
 * after a delay, SetCamPath. That method reads which stairs are unlocked, so it has to run again
 * after a floor opens for the track to follow.
 */
#include "game/level/LevelController.h"

#include "engine/core/Routine.h"
#include "engine/vcam/DollyTrack.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"
#include "game/customers/CustomerManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "game/level/StoreController.h"

namespace game {

LevelController* LevelController::Initialize() {
    // A missing part is logged and skipped, so the other one still starts.
    if (TouchController* touch = touchController.Get())
        touch->Initialize(*this);
    else
        LogManager::LogError("LevelController: touchController is not set", this);
    if (CustomerManager* customers = customerManager.Get())
        customers->Initialize(*this);
    else
        LogManager::LogError("LevelController: customerManager is not set", this);
    return this;
}

LevelController* LevelController::Current() {
    GameManager* gameManager = GameManager::Instance();
    LevelManager* levelManager = gameManager ? gameManager->levelManager.Get() : nullptr;
    // Null when a link in the chain is missing, so callers must test it.
    return levelManager ? levelManager->currentLevel() : nullptr;
}

void LevelController::Start() {
    std::vector<engine::Handle<StoreController>> slots;
    for (StoreController* slot : gameObject().GetComponentsInChildren<StoreController>())
        slots.emplace_back(slot);
    // A slot's start-up may switch objects on and off; each is looked up again.
    for (const engine::Handle<StoreController>& slot : slots)
        if (slot) slot->Initialize();
    // Queued after the slots have been initialized.
    StartRoutine(Delay());
}

engine::Routine LevelController::Delay() {
    co_await engine::WaitForSeconds{0.7f};
    SetCamPath();
}

void LevelController::SetCamPath() {
    // The last match in list order wins, even past a closed floor: open, closed, open picks the
    // third.
    Floor* lastOpen = nullptr;
    for (const engine::Handle<Floor>& floor : floorList)
        if (floor && floor->stair && floor->stair->HasUnlocked()) lastOpen = floor.Get();
    // Returns before the camera is looked up, so a level with no open floor logs no error.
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
