#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class CustomerManager;
class CustomerMovement;

// A customer's looks and links: one random body, shopping bags shown after a store visit, and
// the animation triggers "Walk", "Idle" and "WalkWithBags".
class CustomerController : public engine::Behaviour {
public:
    engine::Handle<CustomerManager> customerManager;  // set by Initialize
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    engine::Handle<CustomerMovement> customerMovement;  // found by Initialize
    engine::Handle<engine::Animator> customerAnimator;
    engine::Handle<engine::SkinnedMeshRenderer> selectedMesh;  // set by SetCustomerMesh
    std::vector<engine::Handle<engine::GameObject>> bagList;   // inactive on the template

    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> meshList;  // bodies; at least one

    void Initialize(CustomerManager& manager);
    // Fires an animation trigger when the customer has an animator.
    void Trigger(const char* name);

    // The customer gives up: it stops counting against the spawn cap, logs `reason` once and is
    // removed from the scene. For customers that cannot reach their shop or exit.
    void GiveUp(const std::string& reason);
    bool HasGivenUp() const { return _gaveUp; }

private:
    void SetCustomerMesh();

    bool _gaveUp = false;
};

}  // namespace game
