/*
 * Binds names in data to the camera's public members; renaming a string here breaks data that uses
 * the old name.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes() {
    TypeRegistry::Instance()
        .Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
