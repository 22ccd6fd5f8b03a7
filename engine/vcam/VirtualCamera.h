#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a camera shows: a placement and a lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
};

// A placement and lens that the CameraBrain on the main camera can show. Among the active and
// enabled virtual cameras the brain shows the one of highest priority and, among equal
// priorities, the one activated last. The camera's own transform is its placement: a
// DollyBody on the same object puts it on a track, otherwise it keeps `followOffset` from its
// follow target; with a look-at target it turns to face it.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    float fieldOfView = 60.0f;        // vertical, degrees
    Vector3 followOffset{0, 0, -10};  // world offset from the follow target
    // The screen shape (width over height) `fieldOfView` is designed for; 0 keeps the vertical
    // field of view on every screen. With a shape, a narrower screen widens the view so that the
    // designed width stays in it, and a wider one narrows it by `widthMatch`: 0 keeps the
    // designed height, 1 the designed width, and between them a share of each.
    float designAspect = 0.0f;
    float widthMatch = 0.0f;

    // The vertical field of view on a screen of this shape.
    float FieldOfViewFor(float aspect) const;

    GameObject* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(GameObject* target) { lookAt_ = target; }
    GameObject* Follow() const { return follow_.Get(); }
    void SetFollow(GameObject* target) { follow_ = target; }

    // Places the camera for this frame; the brain calls it on the camera it shows.
    void UpdateState();
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterVcamTypes();

    Handle<GameObject> lookAt_;
    Handle<GameObject> follow_;
};

}  // namespace engine
