#pragma once

#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Turns a sign or billboard to the orientation of another object (the main camera unless set),
// so it always faces the viewer; fixed axes keep their start angle, e.g. to stay upright.
class LookAtTransform : public engine::Behaviour {
public:
    static constexpr int FrameRate = 1;

    engine::Handle<engine::GameObject> toLookAt;
    bool flipXAxis = false;
    bool flipYAxis = false;
    bool fixedXAxis = false;
    bool fixedYAxis = false;
    bool fixedZAxis = false;

    void Start() override;
    void LateUpdate() override;

private:
    float _startXAngle = 0.0f;
    float _startYAngle = 0.0f;
    float _startZAngle = 0.0f;
    engine::Handle<engine::Camera> _camera;
    // What the last turn looked at and the stamps of the two placements after it.
    engine::ObjectId _lookedAt;
    uint64_t _lookStamp = 0;
    uint64_t _ownStamp = 0;
    bool _placed = false;
};

}  // namespace game
