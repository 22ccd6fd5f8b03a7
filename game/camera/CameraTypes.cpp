/*
 * Makes the camera scripts loadable from designer data and attaches the checks that a
 * CameraManager's data must pass. Fields absent from these lists, such as the manager's
 * mainCameraBrain, are not filled from data through this registration.
 */
#include "game/camera/CameraTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/vcam/CameraBrain.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"

namespace game {

void RegisterCameraGameTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The last check searches the manager's own object and its children, so a main camera placed
    // elsewhere in the scene is reported as an error.
    r.Register<CameraManager>("CameraManager")
        .Field("defaultVirtualCamera", &CameraManager::defaultVirtualCamera)
        .Field("targetedVirtualCamera", &CameraManager::targetedVirtualCamera)
        .Field("camPath", &CameraManager::camPath)
        .Field("cameraController", &CameraManager::cameraController)
        .Check(&GameManager::CheckStartedByGameManager)
        .Check([](const CameraManager& manager, const engine::DataCheck& check) {
            // The main camera, which the sound sources and the screen follow.
            if (!manager.gameObject().GetComponentInChildren<engine::CameraBrain>(true))
                check.Error(
                    "", "the camera manager needs the main camera (a CameraBrain) on its object or below it");
        });
    // Only the virtual camera is named here; the controller's Start derives the dolly body from
    // it.
    r.Register<CameraController>("CameraController")
        .Field("virtualCamera", &CameraController::virtualCamera)
        .Field("scrollSens", &CameraController::scrollSens);
}

}  // namespace game
