/*
 * Carries a customer through its life: built or taken from the pool, set up by Initialize, then
 * sent away through Remove. A customer with a remembered manager goes back to that manager's pool,
 * and any other is destroyed. On reuse OnTakeFromPool clears what the last visit left, and
 * Initialize then sets the links and the body again.
 */
#include "game/customers/CustomerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerMovement.h"
#include "game/customers/CustomerPose.h"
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
    // True when the customer gave up while its movement was being set up; it has been removed by
    // then and must not start walking.
    if (_gaveUp) return;
    SetCustomerMesh();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(true);
    Trigger("Walk");
}

void CustomerController::SetCustomerMesh() {
    // All bodies go off first, so that just the chosen one shows whatever the template had
    // switched on.
    for (const auto& mesh : meshList)
        if (mesh) mesh->gameObject().SetActive(false);
    const auto* body = ListExtensions::RandomItemWhere(meshList, [](const auto& mesh) { return bool(mesh); });
    if (!body) return;
    selectedMesh = *body;
    selectedMesh->gameObject().SetActive(true);
}

void CustomerController::Trigger(const char* name) {
    if (engine::Animator* animator = customerAnimator.Get()) animator->SetTrigger(name);
}

void CustomerController::GiveUp(const std::string& reason) {
    if (_gaveUp) return;
    // Set before the removal steps, so that a second call made during them returns at once.
    _gaveUp = true;
    LogManager::LogWarning("Customer gives up: " + reason, this);
    if (CustomerManager* manager = customerManager.Get()) manager->RemoveCustomerFromList(*this);
    if (CustomerMovement* movement = customerMovement.Get())
        if (Store* store = movement->currentStore.Get()) store->RemoveCustomerList(*this);
    Remove();
}

void CustomerController::Remove() {
    if (CustomerManager* manager = _pool.Get()) {
        manager->ReturnCustomer(*this);
        return;
    }
    world().Destroy(gameObject());
}

// Must run before Initialize, or the snapshot would keep one visit's random body as the built
// state.
void CustomerController::RememberBuiltState(CustomerManager& manager) {
    _pool = &manager;
    _built.Take(gameObject());
    if (const engine::NavMeshAgent* agent = navMeshAgent.Get()) _builtAgentType = agent->agentTypeID();
}

void CustomerController::OnTakeFromPool(ObjectPool& /*pool*/) {
    // The pool switches a customer off when it is returned, so one that is still active has come
    // straight from BuildCustomer and has nothing to reset.
    if (gameObject().ActiveSelf()) return;  // just built
    ++_reuses;
    _built.Restore();
    customerManager = nullptr;
    customerMovement = nullptr;
    selectedMesh = nullptr;
    _gaveUp = false;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetAgentTypeID(_builtAgentType);
        agent->SetIsStopped(false);
    }
    if (engine::Animator* animator = customerAnimator.Get()) animator->Rebind();
    // Fetched from the object because the customerMovement handle was cleared above and stays null
    // until Initialize.
    if (CustomerMovement* movement = gameObject().GetComponent<CustomerMovement>()) movement->Forget();
    if (CustomerPose* pose = gameObject().GetComponent<CustomerPose>()) pose->Forget();
}

void CustomerController::OnReturnToPool() {
    // Tweens left running on the object could go on changing it while it lies idle.
    engine::Tween::Kill(gameObject());
}

void CustomerController::OnDestroyPoolObject() {
    world().Destroy(gameObject());
}

}  // namespace game
