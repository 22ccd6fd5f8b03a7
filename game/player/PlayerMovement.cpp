#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

// On the ground plane, unit length; zero for a vector with no horizontal part.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v.Normalized();
}

// Normalized linear interpolation along the shorter arc, t clamped to [0, 1].
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
        .Normalized();
}

}  // namespace

PlayerMovement* PlayerMovement::Initialize(PlayerController& playerController) {
    _playerController = &playerController;
    GameManager* manager = world().FindObjectOfType<GameManager>();
    CameraManager* cameras = manager ? manager->cameraManager.Get() : nullptr;
    engine::CameraBrain* brain = cameras ? cameras->mainCameraBrain.Get() : nullptr;
    _cameraTransform = brain ? &brain->gameObject() : nullptr;
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) {
        _navMeshAgent = agent;
        agent->speed = movementSpeed;
        agent->SetEnabled(true);
    }
    return this;
}

void PlayerMovement::Update() {
    if (!_gameManager) _gameManager = world().FindObjectOfType<GameManager>();
    GameManager* manager = _gameManager.Get();
    if (manager && manager->GameState() == GameState::Gameplay) Move();
}

engine::Vector3 PlayerMovement::GroundDirection(engine::Vector2 d) const {
    engine::Vector3 m{d.x, 0, d.y};
    if (engine::GameObject* camera = _cameraTransform.Get(); camera && useCameraDirectionAsForward) {
        const engine::Transform& t = camera->transform();
        // A camera looking straight down has no horizontal forward; its up then points away
        // from it on the screen.
        engine::Vector3 forward = Flat(t.Forward());
        if (forward == engine::Vector3{}) forward = Flat(t.Up());
        m = Flat(t.Right()) * d.x + forward * d.y;
    }
    return m.Normalized();
}

void PlayerMovement::Move() {
    engine::Joystick* joystick = _joystick.Get();
    if (!joystick) return;
    const engine::Vector2 d = joystick->Direction();
    if (d.Magnitude() <= MovementThreshold) return;
    const engine::Vector3 m = GroundDirection(d);
    // No direction on the ground: neither a step nor a turn towards nothing.
    if (m == engine::Vector3{}) return;

    const float dt = world().DeltaTime();
    engine::Transform& t = transform();
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        const engine::Vector3 step = m * (agent->speed * dt);
        agent->Move(step);
        // The destination is where the step ended: one step further on, the agent would walk
        // there by itself as well, faster than full speed and on after the stick is let go.
        agent->SetDestination(t.Position());
    } else {
        t.SetPosition(t.Position() + m * (dt * movementSpeed));
    }
    const engine::Quaternion target = engine::Quaternion::LookRotation({m.x, 0, m.z}, engine::Vector3::Up());
    t.SetRotation(Nlerp(t.Rotation(), target, dt * 10.0f));
}

}  // namespace game
