/*
 * Each late update asks the world's VirtualCameraSet for its best camera, lets that camera place
 * itself, and copies the result to this object. When the winner changes, the last output is frozen
 * as the blend's start while the target is read afresh each frame, so a blend can end on a moving
 * camera.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/vcam/VirtualCameraSet.h"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* best = world().Service<VirtualCameraSet>().Best();
    if (!best) {
        active_ = nullptr;
        blending_ = false;
        return;
    }
    best->UpdateState();
    CameraState target = best->State();
    if (best != active_.Get()) {
        active_ = best;
        blending_ = hasOutput_ && defaultBlend > 0.0f;
        blendElapsed_ = 0.0f;
        // Starting from the last output, not the old camera's state, avoids a jump when a change
        // interrupts a blend.
        from_ = output_;
    } else if (blending_) {
        blendElapsed_ += world().DeltaTime();
        if (blendElapsed_ >= defaultBlend) blending_ = false;
    }
    if (!blending_) {
        Show(target);
        return;
    }
    float t = Mathf::Clamp01(blendElapsed_ / defaultBlend);
    // Smoothstep: t = 0.25 gives s = 0.0625 * 2.5, about 0.156.
    float s = t * t * (3.0f - 2.0f * t);
    Show({Vector3::LerpUnclamped(from_.position, target.position, s),
          Quaternion::Slerp(from_.rotation, target.rotation, s),
          Mathf::LerpUnclamped(from_.fieldOfView, target.fieldOfView, s)});
}

void CameraBrain::Show(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

}  // namespace engine
