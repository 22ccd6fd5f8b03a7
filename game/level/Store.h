#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class CustomerController;
class StoreController;
class UpgradeButton;

// A shop that receives customers: each arriving customer goes in through the door, stays a
// few seconds out of sight, comes out and pays onto the slot's money pile.
class Store : public engine::Behaviour {
public:
    // Name of the agent type customers walk on after a visit.
    static constexpr const char* ExitAgentType = "DownHumanoid";
    // storePosList element where a customer steps out of a Store.
    static constexpr size_t ExitPointIndex = 3;

    engine::Handle<UpgradeButton> upgradeButton;
    engine::Handle<StoreController> _storeController;  // set by Initialize
    // Approach points; a Store needs four (element 3 is the way out), a Stand one.
    std::vector<engine::Handle<engine::GameObject>> storePosList;
    std::vector<engine::Handle<CustomerController>> customerList;  // visits running
    // Door models; blend shape 0 opens a door (0 closed, 100 open).
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> DoorShapes;
    engine::Handle<engine::ParticleEffect> unlockParticle;
    engine::Handle<engine::ParticleEffect> upgradeParticle;

    void Initialize(StoreController& storeController);

    void AddCustomerList(CustomerController& customer);
    // Removes the first occurrence, if any.
    void RemoveCustomerList(CustomerController& customer);

    // Starts this customer's visit routine and returns at once.
    virtual void StoreTime(CustomerController& customerController);
    // Value of one money object: round-half-to-even(IncomeMultiplier + 20).
    virtual int FindIncomeValue();

    // Id of the navigation agent type with exactly this name, or -1.
    int GetAgenTypeIDByName(const std::string& agentTypeName) const;

protected:
    // The end of every visit: pays onto the pile, sends the customer to a random exit and
    // takes it out of the manager's count. Shared by Store and Stand.
    void FinishVisit(CustomerController& customer, const char* walkTrigger);
    // Switches the customer to the exit agent type; a missing type is logged once and the
    // customer keeps walking on its own type.
    void SwitchToExitAgentType(CustomerController& customer);
    void MoveDoors(float target, float duration);

private:
    engine::Routine StoreRoutine(engine::Handle<CustomerController> customer);
};

}  // namespace game
