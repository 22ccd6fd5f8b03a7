#include "game/customers/CustomerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/DataManager.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerMovement.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"

namespace game {

CustomerManager* CustomerManager::Initialize(LevelController& levelController) {
    level = &levelController;
    // The first batch does not ask for the popularity, but each spawn still passes the checks in
    // SpawnCustomer. With three customers the attempts fall about 0.8, 1.6 and 2.4 s after this
    // call.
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

// With popularity 12 and 9 counted this gives 3; with 12 and 15 it gives 0, so nobody is sent
// away. Popularity 80 with 49 counted gives 31, and the cap check in SpawnCustomer then lets in
// just as many as fit.
int CustomerManager::quantityByPopularity() {
    PruneGone();
    const int counted = static_cast<int>(activeCustomerList.size());
    if (counted >= MaxCostumerCount) return 0;
    const int wanted = DataManager::RoundedPopularity();
    return wanted > counted ? wanted - counted : 0;
}

void CustomerManager::Update() {
    // The first tutorial step never comes undone: once it is done, the save is not asked again.
    if (!_storeTutorialDone) {
        _storeTutorialDone = DataManager::IsStoreTutorial();
        if (!_storeTutorialDone) return;
    }
    checkTime -= world().DeltaTime();
    if (checkTime <= 0.0f) {
        CheckSpawn();
        checkTime = CheckInterval;
    }
}

void CustomerManager::CheckSpawn() {
    StartRoutine(SpawnCourutine(quantityByPopularity()));
}

// The wait comes before the spawn, so customers never appear in the frame the routine starts, and
// a count of 0 ends it at once.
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

    const engine::Handle<engine::GameObject>* point =
        customerController
            ? ListExtensions::RandomItemWhere(spawnPointList, [](const auto& p) { return bool(p); })
            : nullptr;
    if (!point) {
        LogManager::LogError("CustomerManager: no spawn point or customer template", this);
        return;
    }
    const engine::Vector3 at = (*point)->transform().Position();
    CustomerController* customer = TakeCustomer(at);
    if (!customer) return;
    // Counted before its set-up, so that a customer giving up at once leaves the count again.
    activeCustomerList.emplace_back(customer);
    customer->Initialize(*this);
}

ObjectPool& CustomerManager::Pool() {
    // Built at the first call and kept, so IdleCustomers reads 0 until a customer has been asked
    // for.
    if (pool_) return *pool_;
    ObjectPool::Callbacks callbacks;
    // The callbacks reach the manager by handle: the pool must never call into a destroyed one.
    callbacks.create = [self = engine::Handle<CustomerManager>(this)]() -> IPoolable* {
        CustomerManager* manager = self.Get();
        return manager ? manager->BuildCustomer() : nullptr;
    };
    callbacks.onTake = [](IPoolable& item, ObjectPool& pool) { item.OnTakeFromPool(pool); };
    callbacks.onReturn = [](IPoolable& item) {
        item.gameObject().SetActive(false);
        item.OnReturnToPool();
    };
    callbacks.onDestroy = [](IPoolable& item) { item.OnDestroyPoolObject(); };
    callbacks.onReturnedTwice = [](IPoolable& item) {
        LogManager::LogError("A customer was returned to the pool twice; the second return is ignored",
                             &item.gameObject());
    };
    pool_ = std::make_unique<ObjectPool>(std::move(callbacks), 0, MaxIdleCustomers);
    return *pool_;
}

CustomerController* CustomerManager::BuildCustomer() {
    engine::GameObject* copy =
        customerController->Instantiate(world(), spawnAt_, engine::Quaternion::Identity());
    CustomerController* customer = copy ? copy->GetComponent<CustomerController>() : nullptr;
    if (!customer) {
        LogManager::LogError("CustomerManager: the customer template has no CustomerController", this);
        // A copy without the component could be neither counted nor returned, so it must not stay
        // in the scene.
        if (copy) world().Destroy(*copy);
        return nullptr;
    }
    // Has to happen before Initialize chooses a body and starts the walk, because this state is
    // what a reused customer is put back to.
    customer->RememberBuiltState(*this);
    return customer;
}

CustomerController* CustomerManager::TakeCustomer(const engine::Vector3& at) {
    // The pool's create callback takes no arguments, so the position reaches BuildCustomer through
    // this field and must be set before Get.
    spawnAt_ = at;
    auto* customer = dynamic_cast<CustomerController*>(Pool().Get());
    if (!customer) return nullptr;
    engine::GameObject& object = customer->gameObject();
    // Tells a customer from the pool, switched off by onReturn, from a new copy that is already
    // active at the right place.
    if (!object.ActiveSelf()) {
        // Placed as a new copy is, before it wakes: its agent finds the mesh where it appears.
        object.transform().SetPosition(at);
        object.transform().SetRotation(engine::Quaternion::Identity());
        object.SetActive(true);
    }
    return customer;
}

void CustomerManager::ReturnCustomer(CustomerController& customer) {
    RemoveCustomerFromList(customer);
    // A destroyed customer's place in a list reads null; a pooled one would come back in it.
    if (CustomerMovement* movement = customer.customerMovement.Get())
        if (Store* store = movement->currentStore.Get()) store->RemoveCustomerList(customer);
    // Released last, while the lookups above can still read the customer's shop link.
    Pool().Release(customer);
}

}  // namespace game
