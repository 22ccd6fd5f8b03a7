#include "game/input/TouchController.h"

#include "engine/core/World.h"
#include "game/level/LevelController.h"

namespace game {

TouchController* TouchController::Initialize(LevelController& level) {
    _level = &level;
    _mainCamera = engine::Camera::main();
    return this;
}

LevelController* TouchController::Level() const {
    return _level.Get();
}

void TouchController::Update() {
    intervalTime -= world().DeltaTime();
    canMove = intervalTime <= 0.0f;
}

}  // namespace game
