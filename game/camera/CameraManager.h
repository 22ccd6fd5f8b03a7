#pragma once

#include <deque>
#include <optional>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/DollyTrack.h"
#include "engine/vcam/VirtualCamera.h"

namespace game {

class CameraController;

// Owns the camera rig below the game manager: the brain on the main camera, the default
// (dolly) virtual camera and its track, and a queue of visits, each of which shows a target
// through a fresh copy of the targeted camera, runs an action and returns.
class CameraManager : public engine::Behaviour {
public:
    // One queued visit.
    class Transition {
    public:
        engine::Handle<engine::GameObject> TransitionTarget;
        engine::Action<> TransitionCompleteAction;
        float TransitionDelay = 0.0f;
    };

    // Seconds a visit waits on its camera before running its action.
    static constexpr float TransitionTime = 1.0f;
    // Seconds after a visit camera is let go before its copy is destroyed; longer than the
    // time the view needs to leave it.
    static constexpr float CopyLifetime = 1.1f;

    engine::Handle<engine::CameraBrain> mainCameraBrain;
    engine::Handle<engine::VirtualCamera> defaultVirtualCamera;
    engine::TemplateRef targetedVirtualCamera;  // copied for each visit
    engine::Handle<engine::DollyTrack> camPath;
    engine::Handle<CameraController> cameraController;

    CameraManager* Initialize();

    // True when the active camera follows the player character.
    bool IsPlayerTargeted() const;
    void SetPlayerTarget(engine::GameObject* playerTransform);

    // Makes a camera the active one; null returns to the default camera, turning off the one
    // active before. The previous camera is otherwise left on: the newest activation wins.
    void ActivateVirtualCamera(engine::VirtualCamera* virtualCamera);

    // Shows one target at once, outside the queue, until RemoveCameraTarget.
    void SetCameraTarget(engine::GameObject* targetTransform);
    void RemoveCameraTarget(engine::GameObject* targetTransform);

    void AddCameraTarget(engine::GameObject* targetTransform, engine::Action<> onCompleteAction,
                         float actionDelay);

    // Looks the brain up again; true when there is none.
    bool CheckForCameraBrain();

    engine::VirtualCamera* ActiveVirtualCamera() const { return _activeVirtualCamera.Get(); }
    bool IsShowingTransition() const { return _activeTransition.has_value(); }
    size_t QueuedTransitionCount() const { return _transitions.size(); }

    void OnDisable() override;

private:
    void ShowNextTarget();
    engine::Routine TransitionRoutine();
    void EndTransition();
    // A copy of the targeted camera below this object that looks at and follows `target`;
    // null (reported) without a template.
    engine::VirtualCamera* MakeTargetCamera(engine::GameObject* target);

    engine::Handle<engine::VirtualCamera> _activeVirtualCamera;
    std::deque<Transition> _transitions;
    engine::Handle<engine::VirtualCamera> _activeTargetCamera;
    std::optional<Transition> _activeTransition;
    engine::Handle<engine::VirtualCamera> _transitionCamera;
};

}  // namespace game
