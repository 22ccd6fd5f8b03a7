#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class CustomerController;
class Store;

// Walks a customer: picks a bought shop, walks to one of its approach points, hands the
// customer to the shop on arrival and, after the visit, removes it at the exit. Failures to
// walk are repaired a bounded number of times; after that the customer gives up.
class CustomerMovement : public engine::Behaviour {
public:
    // Distance within which a mesh point replaces an unreachable target.
    static constexpr float ResampleDistance = 5.0f;
    // Farther than this from the target, an arrival is a stop short of it.
    static constexpr float MissingPathDistance = 2.0f;
    static constexpr float PollInterval = 0.1f;
    static constexpr float RepairDelay = 1.0f;
    // Resampled targets tried in a row before the customer gives up.
    static constexpr int MaxResamples = 3;
    // "Missing Destination Path" repairs in a row before the customer gives up.
    static constexpr int MaxPathRepairs = 10;

    engine::Handle<engine::NavMeshAgent> agent;  // set by Initialize
    engine::Handle<Store> currentStore;
    engine::Vector3 targetPosition;
    bool isCompletedShopping = false;

    void Initialize(CustomerController& controller);
    // Chooses a random bought shop of the level; false when there is none.
    bool GetAvailableStore();
    void MoveTo(engine::Vector3 targetPos);
    // Puts the customer and its agent onto the navigation mesh where it stands.
    void Warp();

    // Back to a new customer's state, for one handed out again by the pool.
    void Forget();

    CustomerController* Controller() const { return _controller.Get(); }
    int PathRepairs() const { return _pathRepairs; }

private:
    void MoveTo(engine::Vector3 targetPos, int resamples);
    engine::Routine CheckForReachedDestination();
    // A bounded repair failed or nothing can be reached: stop counting and leave.
    void GiveUp(const std::string& reason);

    engine::Handle<CustomerController> _controller;
    engine::RoutineHandle _checkForDestination;
    engine::NavMeshPath _path;  // the last path planned, kept for its storage
    int _pathRepairs = 0;
};

}  // namespace game
