/*
 * Ties a collider's enabled time to its registration with the physics service and the transform's
 * listener list. service_ is set only in between, so a shape change on a disabled collider is
 * reported to nobody; the service compares the values again when the collider rejoins.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The world disables a collider before it goes; this covers a collider freed without that.
    if (!service_) return;
    transform().RemoveListener(*this);
    service_->Remove(*this);
}

// The search starts at the collider's own object and passes over disabled bodies, so a disabled
// one lets an ancestor's body take the collider.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->Parent())
        for (Rigidbody* body : g->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    service_ = &world().Service<PhysicsService>();
    service_->Add(*this);
    transform().AddListener(*this);
}

void Collider::OnDisable() {
    transform().RemoveListener(*this);
    if (service_) service_->Remove(*this);
    service_ = nullptr;
}

void Collider::ShapeChanged() {
    if (service_) service_->ShapeChanged(*this);
}

}  // namespace engine
