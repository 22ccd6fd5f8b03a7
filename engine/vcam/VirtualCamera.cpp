/*
 * Places a virtual camera on request and keeps its entry in the world's VirtualCameraSet in step
 * with enabling and disabling. UpdateState moves the transform first, then turns it from the new
 * position; State only reads it back, so it has to be called afterwards.
 */
#include "engine/vcam/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/VirtualCameraSet.h"

namespace engine {

void VirtualCamera::UpdateState() {
    // An enabled DollyBody rules out following, even when it has no track.
    if (auto* body = gameObject().GetComponent<DollyBody>(); body && body->enabled()) {
        body->Apply();
    } else if (GameObject* target = Follow()) {
        transform().SetPosition(target->transform().Position() + followOffset);
    }
    if (GameObject* target = LookAt()) {
        Vector3 direction = target->transform().Position() - transform().Position();
        // A target within 0.0001 units gives no usable direction, so the rotation stays.
        if (direction.SqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(direction));
    }
}

CameraState VirtualCamera::State() const {
    return {transform().Position(), transform().Rotation(), fieldOfView};
}

void VirtualCamera::OnEnable() {
    world().Service<VirtualCameraSet>().Activated(*this);
}

void VirtualCamera::OnDisable() {
    world().Service<VirtualCameraSet>().Deactivated(*this);
}

}  // namespace engine
