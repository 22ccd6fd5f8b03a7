/*
 * Runs a visit to a shop without an interior: the customer stops, faces the stand, waits and pays.
 * The agent type is switched first, Warp follows a frame later and FinishVisit a frame after that.
 * The handle is tested again after each wait, since the customer may be gone by then.
 */
#include "game/level/Stand.h"

#include "engine/core/GameObject.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerMovement.h"

namespace game {

void Stand::StoreTime(CustomerController& customerController) {
    StartRoutine(StandRoutine(&customerController));
}

engine::Routine Stand::StandRoutine(engine::Handle<CustomerController> customer) {
    if (!customer) co_return;
    customer->Trigger("Idle");
    if (CustomerMovement* movement = customer->customerMovement.Get()) movement->isCompletedShopping = true;
    engine::Vector3 origin = transform().Position();
    // Taking the customer's own height makes it turn without tilting up or down.
    origin.y = customer->transform().Position().y;
    if (engine::Vector3::Distance(origin, customer->transform().Position()) > 1e-4f)
        customer->transform().LookAt(origin);
    co_await engine::WaitForSeconds{3.0f};

    if (!customer) co_return;
    RemoveCustomerList(*customer);
    SwitchToExitAgentType(*customer);
    co_await engine::NextFrame{};

    if (!customer) co_return;
    if (CustomerMovement* movement = customer->customerMovement.Get()) movement->Warp();
    co_await engine::NextFrame{};

    if (!customer) co_return;
    FinishVisit(*customer, "Walk");
}

}  // namespace game
