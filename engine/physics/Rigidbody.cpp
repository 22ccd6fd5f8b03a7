/*
 * Keeps the body listed with its world's PhysicsService from enable until disable or destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (service_) service_->Remove(*this);
}

void Rigidbody::OnEnable() {
    service_ = &world().Service<PhysicsService>();
    service_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (service_) service_->Remove(*this);
    // Nulled so that the destructor does not remove the body again.
    service_ = nullptr;
}

}  // namespace engine
