#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "game/core/ObjectPool.h"

namespace game {

class CustomerController;
class LevelController;

// Brings customers into the building: every 3 s it tops the customers on their way to or in a
// shop up to the rounded popularity, one every 0.8 s at random spawn points, never more than 50.
// Customers who left wait switched off in its pool and come again as new ones.
class CustomerManager : public engine::Behaviour {
public:
    static constexpr int MaxCostumerCount = 50;
    // Customers who left that the pool keeps; more are destroyed.
    static constexpr int MaxIdleCustomers = 2 * MaxCostumerCount;
    static constexpr float CheckInterval = 3.0f;
    static constexpr float SpawnInterval = 0.8f;
    static constexpr int FirstBatch = 3;

    engine::Handle<LevelController> level;  // set by Initialize
    // Customers that count against the cap, in creation order.
    std::vector<engine::Handle<CustomerController>> activeCustomerList;

    // Designer data: the customer template and where customers appear.
    engine::TemplateRef customerController;
    std::vector<engine::Handle<engine::GameObject>> spawnPointList;

    CustomerManager* Initialize(LevelController& levelController);
    // Removes the first occurrence; nothing happens when absent.
    void RemoveCustomerFromList(CustomerController& customer);
    // Creates one customer unless the cap is reached, the first tutorial step is not done or
    // no bought shop exists.
    void SpawnCustomer();

    // Customers still wanted: rounded popularity minus those counted, 0 at the cap.
    int quantityByPopularity();
    float CheckTime() const { return checkTime; }

    // Takes a customer this manager built out of the scene into its pool; it stops counting.
    void ReturnCustomer(CustomerController& customer);
    // Customers in the pool, waiting to come again.
    int IdleCustomers() const { return pool_ ? pool_->CountInactive() : 0; }

    void Update() override;

private:
    void CheckSpawn();
    bool HasBoughtStore() const;
    void PruneGone();
    engine::Routine SpawnCourutine(int spawnCount);
    ObjectPool& Pool();
    // A customer switched on at `at`: one from the pool or a new copy of the template.
    CustomerController* TakeCustomer(const engine::Vector3& at);
    CustomerController* BuildCustomer();

    float checkTime = CheckInterval;
    bool _reportedNoStore = false;
    bool _storeTutorialDone = false;
    std::unique_ptr<ObjectPool> pool_;
    engine::Vector3 spawnAt_;  // where the customer being taken appears
};

}  // namespace game
