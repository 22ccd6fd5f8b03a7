#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

// Sits on the main camera's object and shows the best virtual camera (see VirtualCamera):
// after game code and tweens moved things, it places its own transform and sets the
// Camera's field of view. A change of camera blends from wherever the view is at that moment
// to the new camera over `defaultBlend` seconds, easing in and out; the first camera is cut
// to at once.
class CameraBrain : public Behaviour {
public:
    float defaultBlend = 2.0f;  // seconds; 0 cuts

    // The camera shown or being blended to; null when no virtual camera is active.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // The view placed by the last update.
    const CameraState& Output() const { return output_; }

    void LateUpdate() override;

private:
    void Show(const CameraState& state);

    Handle<VirtualCamera> active_;
    CameraState from_;
    CameraState output_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace engine
