#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A perspective camera that fills the screen. It looks along its transform's +z; its
// transform's scale is ignored.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera on an active scene object tagged "MainCamera" in the current
    // world; null when there is none.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Pixels with the origin at the bottom-left of the screen; z is the distance in front of
    // the camera along its view direction (negative behind it, where x and y are mirrored).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The inverse: x and y in pixels, z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // The ray from the near plane through a pixel (z of the point is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

private:
    void Attached() override;
    // The direction, in the camera's own axes, through a pixel, scaled to a depth of 1.
    Vector3 LocalDirection(float screenX, float screenY) const;
};

}  // namespace engine
