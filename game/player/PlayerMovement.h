#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Joystick.h"

namespace game {

class GameManager;
class PlayerController;

// Walks the character under the joystick while the game is in Gameplay: always at full speed,
// the deflection only choosing the direction, and turning smoothly towards it.
class PlayerMovement : public engine::Behaviour {
public:
    // Deflection at or below which the character neither moves nor turns.
    static constexpr float MovementThreshold = 0.1f;

    float movementSpeed = 5.0f;
    // Joystick up moves away from the camera along the ground; otherwise up is world +z.
    bool useCameraDirectionAsForward = false;

    PlayerMovement* Initialize(PlayerController& playerController);
    void SetJoystick(engine::Joystick* joystick) { _joystick = joystick; }

    void Update() override;
    void Move();

    // The ground-plane direction for a joystick direction, unit length or zero.
    engine::Vector3 GroundDirection(engine::Vector2 direction) const;

private:
    engine::Handle<PlayerController> _playerController;
    engine::Handle<engine::NavMeshAgent> _navMeshAgent;
    engine::Handle<engine::Joystick> _joystick;
    engine::Handle<engine::GameObject> _cameraTransform;
    engine::Handle<GameManager> _gameManager;  // looked up, never created
};

}  // namespace game
