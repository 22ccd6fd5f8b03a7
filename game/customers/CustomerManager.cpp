#include "game/customers/CustomerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/DataManager.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/customers/CustomerController.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"

namespace game {

CustomerManager* CustomerManager::Initialize(LevelController& levelController) {
    level = &levelController;
    StartRoutine(SpawnCourutine(FirstBatch));
    return this;
}

void CustomerManager::RemoveCustomerFromList(CustomerController& customer) {
    auto it = std::find(activeCustomerList.begin(), activeCustomerList.end(),
                        engine::Handle<CustomerController>(&customer));
    if (it != activeCustomerList.end()) activeCustomerList.erase(it);
}

void CustomerManager::PruneGone() {
    // A customer destroyed by anything but its own exit must not hold a place under the cap.
    std::erase_if(activeCustomerList, [](const engine::Handle<CustomerController>& c) { return !c; });
}

int CustomerManager::quantityByPopularity() {
    PruneGone();
    const int counted = static_cast<int>(activeCustomerList.size());
    if (counted >= MaxCostumerCount) return 0;
    const int wanted = DataManager::RoundedPopularity();
    return wanted > counted ? wanted - counted : 0;
}

void CustomerManager::Update() {
    if (!DataManager::IsStoreTutorial()) return;
    checkTime -= world().DeltaTime();
    if (checkTime <= 0.0f) {
        CheckSpawn();
        checkTime = CheckInterval;
    }
}

void CustomerManager::CheckSpawn() {
    StartRoutine(SpawnCourutine(quantityByPopularity()));
}

engine::Routine CustomerManager::SpawnCourutine(int spawnCount) {
    for (int i = 0; i < spawnCount; ++i) {
        co_await engine::WaitForSeconds{SpawnInterval};
        SpawnCustomer();
    }
}

bool CustomerManager::HasBoughtStore() const {
    const LevelController* lc = level.Get();
    if (!lc) return false;
    return std::any_of(lc->storeList.begin(), lc->storeList.end(), [](const engine::Handle<Store>& store) {
        return store && store->_storeController && store->_storeController->HasUnlocked();
    });
}

void CustomerManager::SpawnCustomer() {
    PruneGone();
    if (static_cast<int>(activeCustomerList.size()) >= MaxCostumerCount) return;
    if (!DataManager::IsStoreTutorial()) {
        engine::Log::Info(std::string("IsStoreTutorial: ") +
                          (DataManager::IsStoreTutorial() ? "True" : "False"));
        return;
    }
    // A customer with no shop to go to would stand counted for ever.
    if (!HasBoughtStore()) {
        if (!_reportedNoStore) LogManager::LogWarning("CustomerManager: no bought shop, nobody comes", this);
        _reportedNoStore = true;
        return;
    }
    _reportedNoStore = false;

    std::vector<engine::GameObject*> points;
    for (const auto& point : spawnPointList)
        if (point) points.push_back(point.Get());
    if (points.empty() || !customerController) {
        LogManager::LogError("CustomerManager: no spawn point or customer template", this);
        return;
    }
    const engine::Vector3 at = ListExtensions::RandomItem(points)->transform().Position();
    engine::GameObject* copy = customerController->Instantiate(world(), at, engine::Quaternion::Identity());
    CustomerController* customer = copy ? copy->GetComponent<CustomerController>() : nullptr;
    if (!customer) {
        LogManager::LogError("CustomerManager: the customer template has no CustomerController", this);
        if (copy) world().Destroy(*copy);
        return;
    }
    // Counted before its set-up, so that a customer giving up at once leaves the count again.
    activeCustomerList.emplace_back(customer);
    customer->Initialize(*this);
}

}  // namespace game
