/*
 * Computes where a virtual camera stands, where it faces and how wide its lens is. UpdateState
 * writes the placement into the camera's own transform, and State reads it back with a field of
 * view fitted to the current screen. Enabling and disabling keep the world's VirtualCameraSet
 * current.
 */
#include "engine/vcam/VirtualCamera.h"

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/VirtualCameraSet.h"

namespace engine {

void VirtualCamera::UpdateState() {
    if (auto* body = gameObject().GetComponent<DollyBody>(); body && body->enabled()) {
        body->Apply();
    } else if (GameObject* target = Follow()) {
        transform().SetPosition(target->transform().Position() + followOffset);
    }
    // Turning comes after moving, because the direction is measured from the new position.
    if (GameObject* target = LookAt()) {
        Vector3 direction = target->transform().Position() - transform().Position();
        // A target at the camera's own position gives no direction, so the old rotation stays.
        if (direction.SqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(direction));
    }
}

float VirtualCamera::FieldOfViewFor(float aspect) const {
    if (designAspect <= 0.0f || aspect <= 0.0f || aspect == designAspect) return fieldOfView;
    // The view's width at a depth is its height times the aspect: keeping a share of the width
    // scales the height by that share of the shapes' ratio.
    const float share = aspect < designAspect ? 1.0f : Mathf::Clamp01(widthMatch);
    // Designed at 60 degrees for aspect 1, a screen of 0.5 doubles the tangent, 0.577 to 1.155,
    // giving about 98 degrees.
    const float tanHalf =
        std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * std::pow(designAspect / aspect, share);
    return 2.0f * std::atan(tanHalf) * Mathf::Rad2Deg;
}

CameraState VirtualCamera::State() const {
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    return {transform().Position(), transform().Rotation(), FieldOfViewFor(aspect)};
}

void VirtualCamera::OnEnable() {
    world().Service<VirtualCameraSet>().Activated(*this);
}

void VirtualCamera::OnDisable() {
    world().Service<VirtualCameraSet>().Deactivated(*this);
}

}  // namespace engine
