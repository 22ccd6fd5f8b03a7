/*
 * Sends a customer to a shop and later to the exit, with one walking loop for both. Initialize
 * picks the shop and approach point, MoveTo plans a path and starts CheckForReachedDestination,
 * and that routine polls the agent until it arrives or stops short. On arrival isCompletedShopping
 * decides between removal and handing over to the shop. _checkForDestination names the running
 * check and is cleared before that check starts another walk.
 */
#include "game/customers/CustomerMovement.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogManager.h"
#include "game/core/MyExtensions.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"

namespace game {

namespace {

// Gives two decimals per axis, so {1, 2.5, 0} becomes "(1.00, 2.50, 0.00)"; text longer than the
// buffer is cut.
std::string Point(const engine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

// The controller must already know its manager, since the shop list is reached through it. It is
// stored first so that the failures below go through it instead of destroying the object.
void CustomerMovement::Initialize(CustomerController& controller) {
    _controller = &controller;
    agent = controller.navMeshAgent;
    if (!GetAvailableStore()) {
        GiveUp("no bought shop to choose");
        return;
    }
    const engine::Handle<engine::GameObject>* point =
        ListExtensions::RandomItemWhere(currentStore->storePosList, [](const auto& p) { return bool(p); });
    if (!point) {
        GiveUp("its shop has no approach point");
        return;
    }
    MoveTo((*point)->transform().Position());
}

// currentStore changes only on success; a missing controller, manager or level counts as no shop.
bool CustomerMovement::GetAvailableStore() {
    CustomerController* controller = _controller.Get();
    CustomerManager* manager = controller ? controller->customerManager.Get() : nullptr;
    LevelController* level = manager ? manager->level.Get() : nullptr;
    if (!level) return false;
    // A shop listed twice stays twice: it is twice as likely to be chosen.
    const engine::Handle<Store>* store = ListExtensions::RandomItemWhere(level->storeList, [](const auto& s) {
        return s && s->_storeController && s->_storeController->HasUnlocked();
    });
    if (!store) return false;
    currentStore = *store;
    return true;
}

void CustomerMovement::MoveTo(engine::Vector3 targetPos) {
    // A new destination from outside (the way out after a visit) starts a fresh repair count.
    _pathRepairs = 0;
    MoveTo(targetPos, 0);
}

void CustomerMovement::MoveTo(engine::Vector3 targetPos, int resamples) {
    // Only one arrival check may run: an old one left alive would also act on the new walk's
    // arrival.
    if (!_checkForDestination.IsNull()) {
        StopRoutine(_checkForDestination);
        _checkForDestination = {};
    }
    engine::NavMeshAgent* walker = agent.Get();
    if (!walker) {
        GiveUp("it has no navigation agent");
        return;
    }
    walker->SetEnabled(true);
    if (!walker->isOnNavMesh()) {
        GiveUp("it stands off the navigation mesh at " + Point(transform().Position()));
        return;
    }
    if (engine::NavMesh::CalculatePath(transform().Position(), targetPos, walker->agentTypeID(), _path) &&
        walker->SetPath(_path)) {
        // After resampling this is the replacement point, so the arrival check and its repairs
        // measure against a place that a path was found to.
        targetPosition = targetPos;
        _checkForDestination = StartRoutine(CheckForReachedDestination());
        return;
    }
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(targetPos, hit, ResampleDistance, engine::NavMesh::AllAreas)) {
        LogManager::LogWarning(
            "Target Position - ReSamples " + Point(targetPos) + " : " + Point(hit.position), this);
        // The point found may again give no path; the repetition is bounded.
        if (resamples >= MaxResamples) {
            // With MaxResamples at 3, the calls run with resamples 0, 1, 2 and 3: the first target
            // and up to three replacements are tried.
            GiveUp("no path to " + Point(targetPos));
            return;
        }
        MoveTo(hit.position, resamples + 1);
        return;
    }
    LogManager::LogError("UnReachable Set Destination Created !!! at " + Point(targetPos), this);
    GiveUp("nothing to walk to near " + Point(targetPos));
}

void CustomerMovement::Forget() {
    agent = nullptr;
    currentStore = nullptr;
    targetPosition = {};
    isCompletedShopping = false;
    _controller = nullptr;
    _checkForDestination = {};
    _pathRepairs = 0;
}

void CustomerMovement::Warp() {
    engine::GameObject& self = MyExtensions::SampleTransformPosition(gameObject());
    if (engine::NavMeshAgent* walker = agent.Get()) walker->Warp(self.transform().Position());
}

engine::Routine CustomerMovement::CheckForReachedDestination() {
    while (enabled()) {
        co_await engine::WaitForSeconds{PollInterval};
        engine::NavMeshAgent* walker = agent.Get();
        if (!walker) {
            GiveUp("it has no navigation agent");
            co_return;
        }
        const engine::Vector3 here = transform().Position();
        if (engine::Vector3::Distance(here, walker->destination()) > walker->stoppingDistance) continue;
        // Being near in a straight line is not enough: around a wall, much of the path can still
        // lie ahead.
        if (walker->remainingDistance() > walker->stoppingDistance) continue;

        // With the limit at 2, an agent destination 1.5 from the target counts as arrival, while
        // one 3 away is repaired.
        if (engine::Vector3::Distance(walker->destination(), targetPosition) > MissingPathDistance) {
            walker->Warp(here);
            LogManager::LogWarning("Missing Destination Path : ReCalculate to " + Point(targetPosition),
                                   this);
            // Ten repairs in a row are made and the eleventh stop gives up. The private MoveTo
            // below keeps the count; the public one would reset it, and the repairs could go on
            // without end.
            if (++_pathRepairs > MaxPathRepairs) {
                GiveUp("it keeps stopping short of " + Point(targetPosition));
                co_return;
            }
            // The handle stays set during this wait, so a MoveTo from outside still stops this
            // routine before it resumes the old target.
            co_await engine::WaitForSeconds{RepairDelay};
            // This check ends here; MoveTo must not stop the routine it is called from.
            _checkForDestination = {};
            MoveTo(targetPosition, 0);
            co_return;
        }
        _checkForDestination = {};
        _pathRepairs = 0;
        if (isCompletedShopping) {
            if (CustomerController* controller = _controller.Get())
                controller->Remove();
            else
                world().Destroy(gameObject());
            co_return;
        }
        Store* store = currentStore.Get();
        CustomerController* controller = _controller.Get();
        if (!store || !controller) {
            GiveUp("its shop is gone");
            co_return;
        }
        store->AddCustomerList(*controller);
        store->StoreTime(*controller);
        co_return;
    }
}

// Forgets the check without stopping it, because the caller may be that very routine.
void CustomerMovement::GiveUp(const std::string& reason) {
    _checkForDestination = {};
    if (CustomerController* controller = _controller.Get())
        controller->GiveUp(reason);
    else
        world().Destroy(gameObject());
}

}  // namespace game
