/*
 * Registers the customer classes with the engine's type registry, giving the fields designer data
 * can fill and checks that report missing essentials. Members set at run time, such as the
 * manager's level, are not listed.
 */
#include "game/customers/CustomersTypes.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerMovement.h"

namespace game {

void RegisterCustomersTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<CustomerManager>("CustomerManager")
        .Field("customerController", &CustomerManager::customerController)
        .Field("spawnPointList", &CustomerManager::spawnPointList)
        .Check([](const CustomerManager& manager, const engine::DataCheck& check) {
            if (!manager.customerController)
                check.Error("customerController", "the customer template is not set");
            // Counts set handles, not entries: three unset points are as wrong as an empty list,
            // because SpawnCustomer skips unset ones.
            size_t points = 0;
            for (const auto& point : manager.spawnPointList)
                if (point) ++points;
            if (points == 0) check.Error("spawnPointList", "spawnPointList needs at least one spawn point");
        });
    r.Register<CustomerController>("CustomerController")
        .Field("navMeshAgent", &CustomerController::navMeshAgent)
        .Field("customerAnimator", &CustomerController::customerAnimator)
        .Field("meshList", &CustomerController::meshList)
        .Field("bagList", &CustomerController::bagList)
        .Check([](const CustomerController& customer, const engine::DataCheck& check) {
            // Without an agent CustomerMovement::MoveTo gives up at once. The animator and the
            // bags have no check, so data may leave them out unreported.
            if (!customer.navMeshAgent)
                check.Error("navMeshAgent", "a customer walks with a navigation agent");
            size_t bodies = 0;
            for (const auto& mesh : customer.meshList)
                if (mesh) ++bodies;
            if (bodies == 0) check.Error("meshList", "meshList needs at least one body");
        });
    // No fields: shop, target and agent are filled in while the customer is set up and walks.
    r.Register<CustomerMovement>("CustomerMovement");
}

}  // namespace game
