#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/IPoolable.h"
#include "game/core/TreeSnapshot.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class CustomerManager;
class CustomerMovement;

// A customer's looks and links: one random body, shopping bags shown after a store visit, and
// the animation triggers "Walk", "Idle" and "WalkWithBags". Customers the manager built go back to
// its pool when they leave and come again as new ones.
class CustomerController : public engine::Behaviour, public IPoolable {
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

    // Takes the customer out of the scene: back into the pool of the manager that built it, or
    // destroyed when none did. Either way it stops counting at once.
    void Remove();
    // Remembers the customer as built, for `manager`'s pool to hand out again.
    void RememberBuiltState(CustomerManager& manager);
    // Times it was handed out again after leaving; 0 for a new customer.
    int Reuses() const { return _reuses; }

    engine::GameObject& gameObject() const override { return Behaviour::gameObject(); }
    // Back as built (placements, switched-on parts, agent type, animator, walking and pose state),
    // still switched off; the manager places it and switches it on.
    void OnTakeFromPool(ObjectPool& pool) override;
    void OnReturnToPool() override;
    void OnDestroyPoolObject() override;

private:
    void SetCustomerMesh();

    bool _gaveUp = false;
    engine::Handle<CustomerManager> _pool;
    TreeSnapshot _built;
    int _builtAgentType = 0;
    int _reuses = 0;
};

}  // namespace game
