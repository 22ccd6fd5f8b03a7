#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class LevelController;

// The level's touch handling. For now it holds what the level and the camera drag need: the
// level it belongs to, the main camera and the short block of camera movement after money is
// collected.
class TouchController : public engine::Behaviour {
public:
    // False while intervalTime is above zero; the camera drag moves only while it is true.
    bool canMove = true;
    // Seconds left of the current block; counts down every frame and goes below zero.
    float intervalTime = 0.0f;

    TouchController* Initialize(LevelController& level);

    LevelController* Level() const;
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }

    void Update() override;

private:
    engine::Handle<LevelController> _level;
    engine::Handle<engine::Camera> _mainCamera;
};

}  // namespace game
