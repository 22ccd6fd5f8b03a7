/*
 * Runs a customer's visit to a shop, from the door to the payment and the walk to a level exit.
 * StoreTime starts one StoreRoutine per customer, so visits can overlap and share the doors. The
 * routine moves the customer in and out with tweens, changes its agent type and passes it to
 * FinishVisit, which pays onto the slot's pile and picks an exit. Initialize has to come first,
 * because FinishVisit finds the pile through the slot stored there. The customer is held by handle
 * and tested after each wait, since it may be gone by then.
 */
#include "game/level/Store.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/DataManager.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/core/MyExtensions.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerMovement.h"
#include "game/level/LevelController.h"
#include "game/level/StoreController.h"
#include "game/level/UpgradeButton.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"

namespace game {

namespace {

// The target is put at the customer's own height, so it turns without tilting. A point within
// 0.0001 of the customer gives no usable direction, and the customer then keeps its heading.
void Face(engine::GameObject& customer, const engine::Vector3& point) {
    engine::Vector3 target = point;
    target.y = customer.transform().Position().y;
    if (engine::Vector3::Distance(target, customer.transform().Position()) > 1e-4f)
        customer.transform().LookAt(target);
}

}  // namespace

void Store::Initialize(StoreController& storeController) {
    // Set before the button is initialized, because the button reads its price through this
    // handle.
    _storeController = &storeController;
    if (UpgradeButton* button = upgradeButton.Get()) button->Initialize(*this);
}

void Store::AddCustomerList(CustomerController& customer) {
    customerList.emplace_back(&customer);
}

void Store::RemoveCustomerList(CustomerController& customer) {
    auto it =
        std::find(customerList.begin(), customerList.end(), engine::Handle<CustomerController>(&customer));
    if (it != customerList.end()) customerList.erase(it);
}

void Store::StoreTime(CustomerController& customerController) {
    StartRoutine(StoreRoutine(&customerController));
}

int Store::FindIncomeValue() {
    // Ties go to the even neighbour: a multiplier of 0.5 makes 20.5, which becomes 20, while 1.5
    // makes 21.5, which becomes 22.
    float value = DataManager::IncomeMultiplier() + 20.0f;
    double rounded = std::nearbyint(static_cast<double>(value));  // half to even
    // Written as a negated >= because a comparison with NaN is false, so NaN is caught here too.
    // Casting NaN or an out-of-range double to int would be undefined behaviour, hence both checks
    // before the cast.
    if (!(rounded >= -2147483648.0)) return 0;                    // NaN, or below the int range
    if (rounded > 2147483647.0) return 2147483647;
    return static_cast<int>(rounded);
}

int Store::GetAgenTypeIDByName(const std::string& agentTypeName) const {
    for (int i = 0; i < engine::NavMesh::GetSettingsCount(); ++i) {
        int id = engine::NavMesh::GetSettingsByIndex(i).agentTypeID;
        if (engine::NavMesh::GetSettingsNameFromID(id) == agentTypeName) return id;
    }
    return -1;
}

void Store::MoveDoors(float target, float duration) {
    // Each door gets its own routine and the call returns at once, so the doors move while the
    // visit goes on. Callers that need a door finished must wait for it themselves.
    for (const engine::Handle<engine::SkinnedMeshRenderer>& door : DoorShapes)
        if (door) StartRoutine(MyExtensions::DoBlendShapeWeightRoutine(door, 0, target, duration));
}

void Store::SwitchToExitAgentType(CustomerController& customer) {
    engine::NavMeshAgent* agent = customer.navMeshAgent.Get();
    if (!agent) return;
    int id = GetAgenTypeIDByName(ExitAgentType);
    if (id < 0) {
        // An agent of type -1 has no mesh and could never walk out: keep the type it has.
        LogManager::LogError(std::string("Store: no navigation agent type named ") + ExitAgentType, this);
        return;
    }
    agent->SetAgentTypeID(id);
}

void Store::FinishVisit(CustomerController& customer, const char* walkTrigger) {
    StoreController* slot = _storeController.Get();
    MoneyStashArea* stash = slot ? slot->StashArea.Get() : nullptr;
    MoneySpawner* spawner = stash ? stash->moneySpawner.Get() : nullptr;
    // A spawner is reached only by way of a slot, so slot is not null in this branch.
    if (spawner)
        spawner->SpawnCollectableMoney(*stash, customer.transform().Position(), slot->cashAmount,
                                       FindIncomeValue());
    else
        LogManager::LogError("Store: the slot has no money pile with a spawner to pay onto", this);

    CustomerManager* manager = customer.customerManager.Get();
    LevelController* level = manager ? manager->level.Get() : nullptr;
    CustomerMovement* movement = customer.customerMovement.Get();
    customer.Trigger(walkTrigger);
    if (manager) manager->RemoveCustomerFromList(customer);
    // Empty exit entries are filtered out, and without a movement or a level the pointer stays
    // null. The customer is then removed below, as it has no way to walk out.
    const engine::Handle<engine::GameObject>* exit =
        movement && level
            ? ListExtensions::RandomItemWhere(level->exitPos, [](const auto& e) { return bool(e); })
            : nullptr;
    if (exit) {
        movement->MoveTo((*exit)->transform().Position());
    } else {
        LogManager::LogError("Store: the level has no exit for a customer to leave by", this);
        customer.Remove();
    }
}

// The handle is taken by value so that the coroutine keeps its own copy. StoreTime passes a
// temporary, and a reference to it would dangle after the first wait.
engine::Routine Store::StoreRoutine(engine::Handle<CustomerController> customer) {
    if (!customer) co_return;
    const engine::Vector3 origin = transform().Position();
    // An enabled agent drives the same transform as the tween below, so it is off while the
    // customer is moved inside.
    if (engine::NavMeshAgent* agent = customer->navMeshAgent.Get()) agent->SetEnabled(false);
    MoveDoors(100.0f, 0.3f);
    if (CustomerMovement* movement = customer->customerMovement.Get()) movement->isCompletedShopping = true;
    Face(customer->gameObject(), origin);
    engine::DOMove(customer->transform(), origin, 0.3f);
    customer->Trigger("Idle");
    // Longer than the 0.3 s of the doors and the move, so the customer is at the origin before the
    // doors close and its mesh is hidden.
    co_await engine::WaitForSeconds{0.5f};

    if (!customer) co_return;
    MoveDoors(0.0f, 0.3f);
    if (customer->selectedMesh) customer->selectedMesh->gameObject().SetActive(false);
    co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(5, 12))};

    if (!customer) co_return;
    MoveDoors(100.0f, 0.3f);
    // Element 3 is the way out; a shorter list (refused by validation) falls back to the origin.
    engine::Vector3 way = origin;
    if (storePosList.size() > ExitPointIndex && storePosList[ExitPointIndex])
        way = storePosList[ExitPointIndex]->transform().Position();
    Face(customer->gameObject(), way);
    if (customer->selectedMesh) customer->selectedMesh->gameObject().SetActive(true);
    if (engine::NavMeshAgent* agent = customer->navMeshAgent.Get()) agent->SetEnabled(true);
    engine::DOMove(customer->transform(), way, 0.4f);
    // Matches the length of the move, so the doors start to close as the customer reaches the way
    // out.
    co_await engine::WaitForSeconds{0.4f};

    if (!customer) co_return;
    MoveDoors(0.0f, 0.4f);
    SwitchToExitAgentType(*customer);
    // The type switch, the Warp and the order to walk to an exit are spread over successive
    // frames, in that order.
    co_await engine::NextFrame{};

    if (!customer) co_return;
    if (CustomerMovement* movement = customer->customerMovement.Get()) movement->Warp();
    co_await engine::NextFrame{};

    if (!customer) co_return;
    RemoveCustomerList(*customer);
    FinishVisit(*customer, "WalkWithBags");
    for (const auto& bag : customer->bagList)
        if (bag) bag->SetActive(true);
}

}  // namespace game
