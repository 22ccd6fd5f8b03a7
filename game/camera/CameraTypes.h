#pragma once

namespace game {

// Registers the camera scripts that designer data can name.
void RegisterCameraGameTypes();

}  // namespace game
