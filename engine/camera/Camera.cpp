/*
 * Maps between world space and screen pixels for a perspective view. Both directions use the
 * tangent of half the vertical field of view and the screen's aspect, read afresh on each call, so
 * a resize or a moved transform takes effect at once. LocalDirection is the step shared by the two
 * pixel-to-world methods.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraList.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Keeps a point exactly in the camera's plane from dividing by zero.
constexpr float MinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    CameraList* cameras = world ? world->FindService<CameraList>() : nullptr;
    return cameras ? cameras->Main() : nullptr;
}

void Camera::Attached() {
    // Disabled cameras are listed too; CameraList::Main filters them at each query.
    world().Service<CameraList>().Add(*this);
}

float Camera::aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}
int Camera::pixelWidth() const {
    return Screen::Width();
}
int Camera::pixelHeight() const {
    return Screen::Height();
}

Matrix4 Camera::ViewMatrix() const {
    return Matrix4::View(transform().Position(), transform().Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 local = Quaternion::Inverse(transform().Rotation()) * (worldPoint - transform().Position());
    float depth = local.z;
    // Only the divisor is clamped, keeping its sign; the returned z stays the true depth.
    float divisor = std::fabs(depth) < MinDepth ? (depth < 0 ? -MinDepth : MinDepth) : depth;
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = local.x / (divisor * tanHalf * aspect());
    float ndcY = local.y / (divisor * tanHalf);
    // Maps -1..1 to pixels: on a screen 960 high, ndcY 0.5 gives 1.5 * 0.5 * 960 = 720.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), depth};
}

Vector3 Camera::LocalDirection(float screenX, float screenY) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = screenX / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    float ndcY = screenY / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    return {ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    // LocalDirection has a z of 1, so scaling by the depth lands exactly at that depth.
    Vector3 local = LocalDirection(screenPoint.x, screenPoint.y) * screenPoint.z;
    return transform().Position() + transform().Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    Vector3 local = LocalDirection(screenPoint.x, screenPoint.y);
    Quaternion rotation = transform().Rotation();
    // The origin uses the direction before normalizing, while its z is 1; a unit vector would fall
    // short of the near plane away from the screen's centre.
    return {transform().Position() + rotation * (local * nearClipPlane), (rotation * local).Normalized()};
}

}  // namespace engine
