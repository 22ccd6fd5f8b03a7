/*
 * Registers CameraManager and CameraController with the fields that designer data may fill in.
 * Members set by running code are left out, such as mainCameraBrain, which CheckForCameraBrain
 * looks up, and startPos, which each touch overwrites.
 */
#include "game/camera/CameraTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"

namespace game {

void RegisterCameraGameTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<CameraManager>("CameraManager")
        .Field("defaultVirtualCamera", &CameraManager::defaultVirtualCamera)
        .Field("targetedVirtualCamera", &CameraManager::targetedVirtualCamera)
        .Field("camPath", &CameraManager::camPath)
        .Field("cameraController", &CameraManager::cameraController);
    r.Register<CameraController>("CameraController")
        .Field("virtualCamera", &CameraController::virtualCamera)
        .Field("scrollSens", &CameraController::scrollSens);
}

}  // namespace game
