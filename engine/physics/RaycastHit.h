#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// The result of a ray or sphere cast, valid for the frame it was made in.
struct RaycastHit {
    Collider* collider = nullptr;
    // The contact on the collider's surface.
    Vector3 point;
    // The surface normal there, pointing out of the collider.
    Vector3 normal;
    // How far the ray (or the sphere's centre) travelled to the contact.
    float distance = 0.0f;
};

// Whether a query hits trigger colliders; UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
