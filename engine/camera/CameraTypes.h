#pragma once

namespace engine {

// Registers the camera's designer fields.
void RegisterCameraTypes();

}  // namespace engine
