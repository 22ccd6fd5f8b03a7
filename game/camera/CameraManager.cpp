/*
 * Chooses the active virtual camera by switching game objects on and off; the brain picks up the
 * result through priority and activation order. AddCameraTarget queues visits, and
 * TransitionRoutine plays them one at a time, then calls ShowNextTarget to start the next or
 * return to the default camera. SetCameraTarget bypasses the queue but shares _activeVirtualCamera
 * with it. Initialize sets the default camera as active and drops queued visits.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/PlayerController.h"

namespace game {

CameraManager* CameraManager::Initialize() {
    CheckForCameraBrain();
    _activeVirtualCamera = defaultVirtualCamera;
    _transitions.clear();
    return this;
}

bool CameraManager::CheckForCameraBrain() {
    mainCameraBrain = gameObject().GetComponentInChildren<engine::CameraBrain>(true);
    return !mainCameraBrain;
}

bool CameraManager::IsPlayerTargeted() const {
    engine::VirtualCamera* camera = _activeVirtualCamera.Get();
    engine::GameObject* follow = camera ? camera->Follow() : nullptr;
    if (!follow) return false;
    // The character is looked up, never made: asking the singleton would create one.
    PlayerController* player = world().FindObjectOfType<PlayerController>(true);
    return player && follow == &player->gameObject();
}

void CameraManager::SetPlayerTarget(engine::GameObject* playerTransform) {
    engine::VirtualCamera* camera = defaultVirtualCamera.Get();
    if (!camera) return;
    camera->gameObject().SetActive(true);
    camera->SetLookAt(playerTransform);
    camera->SetFollow(playerTransform);
}

void CameraManager::ActivateVirtualCamera(engine::VirtualCamera* virtualCamera) {
    if (!virtualCamera) {
        // A visit leaves the default camera on, so switching the visit's camera off is what lets
        // the view return.
        if (engine::VirtualCamera* previous = _activeVirtualCamera.Get())
            previous->gameObject().SetActive(false);
        virtualCamera = defaultVirtualCamera.Get();
    }
    _activeVirtualCamera = virtualCamera;
    if (virtualCamera) virtualCamera->gameObject().SetActive(true);
}

engine::VirtualCamera* CameraManager::MakeTargetCamera(engine::GameObject* target) {
    if (!targetedVirtualCamera) {
        engine::Log::Error(
            ToString() + ": targetedVirtualCamera is not set; the default camera is shown instead", this);
        return nullptr;
    }
    // Built at the scene root so that its placement is taken as a world placement, then kept.
    engine::GameObject* copy = targetedVirtualCamera->Instantiate(world());
    if (!copy) return nullptr;
    copy->SetParent(&gameObject(), true);
    auto* camera = copy->GetComponent<engine::VirtualCamera>();
    if (!camera) {
        engine::Log::Error(ToString() + ": " + targetedVirtualCamera->File() + " has no VirtualCamera", this);
        // Nothing else would hold the copy, so it is removed before failure is returned.
        world().Destroy(*copy);
        return nullptr;
    }
    camera->SetLookAt(target);
    camera->SetFollow(target);
    return camera;
}

void CameraManager::SetCameraTarget(engine::GameObject* targetTransform) {
    engine::VirtualCamera* copy = MakeTargetCamera(targetTransform);
    if (!copy) return;
    _activeTargetCamera = copy;
    ActivateVirtualCamera(copy);
}

void CameraManager::RemoveCameraTarget(engine::GameObject* targetTransform) {
    engine::VirtualCamera* copy = _activeTargetCamera.Get();
    // A late call for a target that has since been replaced is ignored, so it cannot end the newer
    // view.
    if (!copy || copy->Follow() != targetTransform) return;
    ActivateVirtualCamera(nullptr);
    world().Destroy(copy->gameObject(), CopyLifetime);
}

void CameraManager::AddCameraTarget(engine::GameObject* targetTransform, engine::Action<> onCompleteAction,
                                    float actionDelay) {
    _transitions.push_back({targetTransform, std::move(onCompleteAction), actionDelay});
    ShowNextTarget();
}

void CameraManager::ShowNextTarget() {
    if (_transitions.empty()) {
        ActivateVirtualCamera(nullptr);
        return;
    }
    // While a visit runs, a new one only waits in the queue; the running routine comes back here
    // when it ends.
    if (!_activeTransition) StartRoutine(TransitionRoutine());
}

engine::Routine CameraManager::TransitionRoutine() {
    // Set before the first wait, so that AddCameraTarget calls made during the visit do not start
    // a second routine.
    _activeTransition = std::move(_transitions.front());
    _transitions.pop_front();
    engine::VirtualCamera* copy = MakeTargetCamera(_activeTransition->TransitionTarget.Get());
    _transitionCamera = copy;
    // A null copy shows the default camera, but the visit still waits and runs its action, so
    // callers relying on that action are not left hanging.
    ActivateVirtualCamera(copy);

    co_await engine::WaitForSeconds{TransitionTime};
    // Both are copied out because the action may disable this behaviour, and OnDisable then clears
    // _activeTransition.
    float delay = _activeTransition->TransitionDelay;
    engine::Action<> action = _activeTransition->TransitionCompleteAction;
    action.Invoke();
    // A delay of 2 makes the whole visit last 1 + 2 = 3 seconds.
    co_await engine::WaitForSeconds{delay};

    // Must come first: ShowNextTarget starts no routine while _activeTransition is set.
    EndTransition();
    ShowNextTarget();
}

void CameraManager::EndTransition() {
    _activeTransition.reset();
    if (engine::VirtualCamera* copy = _transitionCamera.Get())
        world().Destroy(copy->gameObject(), CopyLifetime);
    _transitionCamera = nullptr;
}

// The visit routine ends with this behaviour; without this the queue would wait for it forever.
void CameraManager::OnDisable() {
    // Visits still queued are kept, and the next AddCameraTarget starts with the oldest.
    if (_activeTransition) EndTransition();
}

}  // namespace game
