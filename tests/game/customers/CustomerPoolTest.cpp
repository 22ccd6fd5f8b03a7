/*
 * Checks that a pooled customer carries nothing over from its earlier visit. The fixture loads the
 * shipped customer, opens one shop and sets popularity to zero, so the tests control who comes.
 * One test sends a customer through a whole visit, spawns it again and compares it with a newly
 * made copy, first at rest and then frame by frame. The other lets a customer give up twice before
 * giving it a shop it can reach. Seeding the random generator makes the compared customers draw
 * the same numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/ListExtensions.h"
#include "game/customers/CustomerPose.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using engine::GameObject;
using game::CustomerController;
using game::DataManager;
using looptest::LoopWorld;

// The shipped customer (four bodies, bags, pose) on the small test level, with one bought shop.
class CustomerPoolTest : public testing::Test {
protected:
    // Order matters: types are registered before the template that names them is loaded, and the
    // shop is marked as unlocked before the step in which it sets itself up.
    void SetUp() override {
        game::RegisterAllTypes();
        engine::DataErrors errors;
        w.customers->customerController = library.LoadTemplate("customers/Customer.json", &errors);
        ASSERT_TRUE(w.customers->customerController) << errors[0].ToString();
        slot = w.AddSlot("Slot", {0, 0, 0}, 100);
        slot.controller->UnlockedByDefault = true;
        w.world.Step(looptest::Step);
        DataManager::SetIsStoreTutorial(true);
        DataManager::SetPopularity(0);  // only the customers the test asks for
    }

    // Seeds the generator so that a test can replay the draws of this spawn. Returns the newest
    // customer, or null if the list did not grow by one, either because the spawn was refused or
    // because the customer gave up within the call.
    CustomerController* Spawn(uint32_t seed) {
        engine::Random::InitState(seed);
        const size_t before = w.customers->activeCustomerList.size();
        w.customers->SpawnCustomer();
        if (w.customers->activeCustomerList.size() != before + 1) return nullptr;
        return w.customers->activeCustomerList.back().Get();
    }
    // Runs until the customer is back in the pool, at most `seconds`.
    bool RunUntilIdle(const CustomerController& customer, float seconds) {
        // Being inactive is taken as being back in the pool. A limit of 40 seconds allows 2400
        // steps, and the loop stops at the first inactive one, before another spawn could wake the
        // customer.
        for (int i = 0; i < static_cast<int>(seconds * 60) && customer.gameObject().ActiveSelf(); ++i)
            w.world.Step(looptest::Step);
        return !customer.gameObject().ActiveSelf();
    }

    LoopWorld w;
    engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
    looptest::Slot slot;
};

// Goes down both trees together, comparing local values so that a shifted parent is not reported
// again for its children. The size checks are fatal because the loops use one tree's count to
// index the other. A fatal failure ends this level only, and the caller goes on with the next
// child.
void ExpectSameTree(const GameObject& reused, const GameObject& fresh, const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_EQ(reused.ActiveSelf(), fresh.ActiveSelf());
    EXPECT_EQ(reused.transform().LocalPosition(), fresh.transform().LocalPosition());
    EXPECT_EQ(reused.transform().LocalRotation(), fresh.transform().LocalRotation());
    EXPECT_EQ(reused.transform().LocalScale(), fresh.transform().LocalScale());
    ASSERT_EQ(reused.Components().size(), fresh.Components().size());
    for (size_t i = 0; i < reused.Components().size(); ++i) {
        auto* a = dynamic_cast<const engine::Behaviour*>(reused.Components()[i].get());
        auto* b = dynamic_cast<const engine::Behaviour*>(fresh.Components()[i].get());
        // The enabled flag is read through Behaviour, so components of other kinds are compared by
        // number alone.
        if (a && b) {
            EXPECT_EQ(a->enabled(), b->enabled()) << "script " << i;
        }
    }
    ASSERT_EQ(reused.ChildCount(), fresh.ChildCount());
    for (size_t i = 0; i < reused.ChildCount(); ++i)
        ExpectSameTree(*reused.Child(i), *fresh.Child(i), path + "/" + reused.Child(i)->Name());
}

// A customer that shopped and left (its shop turned it, hid and showed its body, switched its
// agent to the exit type, gave it bags and a walk with them) comes again exactly as a new copy:
// the same state after the same set-up, and the same walk, pose and animation frame by frame.
TEST_F(CustomerPoolTest, ACustomerWhoLeftComesAgainAsANewOne) {
    CustomerController* first = Spawn(3);
    ASSERT_TRUE(first);
    engine::Handle<CustomerController> used = first;
    ASSERT_TRUE(RunUntilIdle(*first, 40)) << "it shops and leaves by the exit";
    EXPECT_GT(slot.spawner->ValuePaid(), 0);
    EXPECT_TRUE(w.customers->activeCustomerList.empty());
    EXPECT_EQ(w.customers->IdleCustomers(), 1);

    // A different seed from the first visit's, so agreement with the copy must come from the new
    // draws and not from leftovers of the old ones.
    CustomerController* reused = Spawn(11);
    ASSERT_EQ(reused, used.Get()) << "the pool hands out the customer who left";
    EXPECT_EQ(reused->Reuses(), 1);
    EXPECT_EQ(w.customers->IdleCustomers(), 0);

    // The same random numbers as the spawn drew: its spawn point first.
    engine::Random::InitState(11);
    std::vector<GameObject*> points{w.spawnPoint};
    // The result is dropped on purpose. The call uses up the draw that the spawn spent on its
    // spawn point, so the copy's set-up continues from the same place in the sequence. Without it
    // the copy could get another body or target.
    game::ListExtensions::RandomItem(points);
    // Made straight from the template, past SpawnCustomer, so the copy neither comes out of the
    // pool nor enters the active list.
    GameObject* copy = w.customers->customerController->Instantiate(
        w.world, w.spawnPoint->transform().Position(), engine::Quaternion::Identity());
    CustomerController& fresh = *copy->GetComponent<CustomerController>();
    fresh.Initialize(*w.customers);

    // Compared before the world steps, so a difference here comes from the set-up and not from
    // movement.
    ExpectSameTree(reused->gameObject(), fresh.gameObject(), "Customer");
    EXPECT_EQ(reused->transform().Position(), fresh.transform().Position());
    EXPECT_EQ(reused->transform().Rotation(), fresh.transform().Rotation());
    EXPECT_EQ(reused->selectedMesh->gameObject().Name(), fresh.selectedMesh->gameObject().Name());
    EXPECT_FALSE(reused->HasGivenUp());
    EXPECT_EQ(reused->customerManager.Get(), w.customers);
    const game::CustomerMovement& movement = *reused->customerMovement;
    EXPECT_FALSE(movement.isCompletedShopping);
    EXPECT_EQ(movement.currentStore.Get(), fresh.customerMovement->currentStore.Get());
    EXPECT_EQ(movement.targetPosition, fresh.customerMovement->targetPosition);
    // Repairs made on the first walk must not count against this one.
    EXPECT_EQ(movement.PathRepairs(), 0);
    const engine::NavMeshAgent& agent = *reused->navMeshAgent;
    EXPECT_EQ(agent.agentTypeID(), fresh.navMeshAgent->agentTypeID()) << "not the exit type any more";
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(agent.destination(), fresh.navMeshAgent->destination());
    EXPECT_EQ(agent.velocity(), engine::Vector3{});
    const engine::Animator& animator = *reused->customerAnimator;
    EXPECT_EQ(animator.CurrentState(), fresh.customerAnimator->CurrentState());
    // The whole history is compared, so a trigger left from the first visit would show even if the
    // current state happened to agree.
    EXPECT_EQ(animator.TriggerHistory(), fresh.customerAnimator->TriggerHistory());
    EXPECT_EQ(animator.WriteHistory().size(), fresh.customerAnimator->WriteHistory().size());

    const auto* reusedPose = reused->gameObject().GetComponent<game::CustomerPose>();
    const auto* freshPose = fresh.gameObject().GetComponent<game::CustomerPose>();
    // Exact comparison without a tolerance: both start alike and take the same steps, so even a
    // tiny leftover counts as a difference. The checks are fatal in order to stop at the first
    // frame that differs.
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        w.world.Step(looptest::Step);
        ASSERT_EQ(reused->transform().Position(), fresh.transform().Position());
        ASSERT_EQ(reused->transform().Rotation(), fresh.transform().Rotation());
        ASSERT_EQ(animator.CurrentState(), fresh.customerAnimator->CurrentState());
        ASSERT_EQ(animator.BobOffset(), fresh.customerAnimator->BobOffset());
        ASSERT_EQ(reusedPose->Phase(), freshPose->Phase());
        ASSERT_EQ(reusedPose->Limbs().size(), 4u);
        ASSERT_EQ(freshPose->Limbs().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const engine::Transform& a = reusedPose->Limbs()[i].object->transform();
            const engine::Transform& b = freshPose->Limbs()[i].object->transform();
            ASSERT_EQ(a.gameObject().Name(), b.gameObject().Name());
            ASSERT_EQ(a.LocalPosition(), b.LocalPosition());
            ASSERT_EQ(a.LocalRotation(), b.LocalRotation());
        }
    }
    EXPECT_EQ(w.customers->activeCustomerList.size(), 1u)
        << "the reused one counts, the copy was not spawned";
}

// One that gives up leaves the count and the scene at once, into the pool, and comes again able
// to walk and to give up again.
TEST_F(CustomerPoolTest, ACustomerWhoGaveUpReturnsCleanly) {
    // At 30 units up the approach points are out of reach of the mesh, so the customer gives up
    // inside SpawnCustomer itself. That is why no step is needed before the checks.
    for (auto& point : slot.store->storePosList) point->transform().SetPosition({0, 30, 0});
    engine::ScopedLogCapture log;
    w.customers->SpawnCustomer();
    EXPECT_TRUE(w.customers->activeCustomerList.empty());
    ASSERT_EQ(w.customers->IdleCustomers(), 1);
    ASSERT_EQ(log->Texts(engine::LogType::Warning).size(), 1u);

    // Again: it still cannot arrive, and it says so again.
    w.customers->SpawnCustomer();
    EXPECT_TRUE(w.customers->activeCustomerList.empty());
    // Still one idle customer: the second spawn took the first one out and it came back. A newly
    // made one would have left two.
    EXPECT_EQ(w.customers->IdleCustomers(), 1);
    EXPECT_EQ(log->Texts(engine::LogType::Warning).size(), 2u);

    // Puts the points back within reach, in a row relative to their parent: x is -1.5, -0.5, 0.5
    // and 1.5, all at z -1.5.
    for (int i = 0; i < 4; ++i)
        slot.store->storePosList[static_cast<size_t>(i)]->transform().SetLocalPosition({-1.5f + i, 0, -1.5f});
    CustomerController* customer = Spawn(5);
    ASSERT_TRUE(customer);
    // The third spawn of the same object: the first made it, the next two reused it.
    EXPECT_EQ(customer->Reuses(), 2);
    EXPECT_TRUE(customer->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(customer->HasGivenUp());
    EXPECT_TRUE(customer->navMeshAgent->hasPath()) << "it walks to its shop at once";
    // A second of walking shows that the earlier failures do not make it give up again.
    w.Run(1);
    EXPECT_EQ(w.customers->activeCustomerList.size(), 1u);
    EXPECT_EQ(w.customers->IdleCustomers(), 0);
}

}  // namespace
