#include "game/customers/CustomerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerMovement.h"
#include "game/level/Store.h"

namespace game {

void CustomerController::Initialize(CustomerManager& manager) {
    customerManager = &manager;
    customerMovement = gameObject().GetComponent<CustomerMovement>();
    if (CustomerMovement* movement = customerMovement.Get()) {
        movement->Initialize(*this);
    } else {
        GiveUp("the customer has no CustomerMovement");
        return;
    }
    if (_gaveUp) return;
    SetCustomerMesh();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(true);
    Trigger("Walk");
}

void CustomerController::SetCustomerMesh() {
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> bodies;
    for (const auto& mesh : meshList) {
        if (!mesh) continue;
        mesh->gameObject().SetActive(false);
        bodies.push_back(mesh);
    }
    if (bodies.empty()) return;
    selectedMesh = ListExtensions::RandomItem(bodies);
    selectedMesh->gameObject().SetActive(true);
}

void CustomerController::Trigger(const char* name) {
    if (engine::Animator* animator = customerAnimator.Get()) animator->SetTrigger(name);
}

void CustomerController::GiveUp(const std::string& reason) {
    if (_gaveUp) return;
    _gaveUp = true;
    LogManager::LogWarning("Customer gives up: " + reason, this);
    if (CustomerManager* manager = customerManager.Get()) manager->RemoveCustomerFromList(*this);
    if (CustomerMovement* movement = customerMovement.Get())
        if (Store* store = movement->currentStore.Get()) store->RemoveCustomerList(*this);
    world().Destroy(gameObject());
}

}  // namespace game
