#include "game/decor/LookAtTransform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace game {

void LookAtTransform::Start() {
    _camera = engine::Camera::main();
    engine::Transform& t = transform();
    const engine::Vector3 angles = t.EulerAngles();
    _startXAngle = angles.x;
    _startYAngle = angles.y;
    _startZAngle = angles.z;
    // A target set by the designer wins over the camera. With neither, the handle stays empty and
    // LateUpdate leaves the object alone.
    if (!toLookAt && _camera) toLookAt = &_camera->gameObject();

    const engine::Vector3 scale = t.LocalScale();
    if (flipXAxis) t.SetLocalScale({-scale.x, scale.y, scale.z});
    // x is read again because the flip above may have negated it: (2, 3, 1) with both flips
    // becomes (-2, 3, 1), then (-2, -3, 1).
    if (flipYAxis) t.SetLocalScale({t.LocalScale().x, -scale.y, scale.z});
}

void LookAtTransform::LateUpdate() {
    engine::GameObject* target = toLookAt.Get();
    if (!target) return;
    engine::Transform& t = transform();
    const engine::Transform& look = target->transform();
    // The turn depends only on the two placements: while neither moved, it is the one set last.
    if (_placed && target->Id() == _lookedAt && look.WorldChangeStamp() == _lookStamp &&
        t.WorldChangeStamp() == _ownStamp)
        return;
    t.SetRotation(engine::Quaternion::LookRotation(look.Forward(), look.Up()));
    // Each step re-reads the angles, since setting one axis can change how the others read.
    if (fixedXAxis) {
        const engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({_startXAngle, e.y, e.z});
    }
    if (fixedYAxis) {
        const engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, _startYAngle, e.z});
    }
    if (fixedZAxis) {
        const engine::Vector3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, _startZAngle});
    }
    _lookedAt = target->Id();
    _lookStamp = look.WorldChangeStamp();
    _ownStamp = t.WorldChangeStamp();
    _placed = true;
}

}  // namespace game
