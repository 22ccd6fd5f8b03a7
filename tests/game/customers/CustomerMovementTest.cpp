/*
 * Follows customers through a visit: choosing a bought shop, walking there, paying and leaving, or
 * giving up when they cannot arrive. The first test spawns through the manager and ends with the
 * customer idle in its pool. The others place customers by hand, so that the shop list or the
 * approach points can be arranged before movement starts. Progress is read from the shop's paid
 * value, the manager's active list and the logged warnings.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using engine::Vector3;
using game::DataManager;
using looptest::LoopWorld;
using looptest::Slot;

// The reason has to follow the fixed prefix directly, so a warning that mentions it elsewhere is
// not counted.
size_t GaveUp(const engine::CapturingLogHandler& log, const std::string& reason = "") {
    size_t n = 0;
    for (const std::string& w : log.Texts(engine::LogType::Warning))
        if (w.find("Customer gives up: " + reason) != std::string::npos) ++n;
    return n;
}

TEST(CustomerMovement, WalksToItsShopIsServedPaysAndLeavesByAnExit) {
    game::RegisterAllTypes();
    LoopWorld w;
    engine::DataLibrary library{
        (std::filesystem::path(STOREYS_TESTS_DIR) / "game/customers/fixtures").string()};
    w.customers->customerController = library.LoadTemplate("Customer.json");
    Slot slot = w.AddSlot<game::Stand>("Slot", {0, 0, 0}, 100);
    // Has to be set before the step below, in which the shop sets itself up as bought.
    slot.controller->UnlockedByDefault = true;
    w.world.Step(looptest::Step);
    DataManager::SetIsStoreTutorial(true);
    DataManager::SetPopularity(1);  // the periodic check wants nobody more

    engine::ScopedLogCapture log;
    w.customers->SpawnCustomer();
    ASSERT_EQ(w.customers->activeCustomerList.size(), 1u);
    // A handle and not a plain pointer, so the loops below can tell if the customer has been
    // destroyed.
    engine::Handle<game::CustomerController> customer = w.customers->activeCustomerList[0];
    int frames = 0;
    // Gives up after 900 steps, 15 seconds at sixty a second; the check after the loop then fails
    // instead of the test hanging.
    while (slot.spawner->ValuePaid() == 0 && frames++ < 60 * 15) {
        w.world.Step(looptest::Step);
        ASSERT_TRUE(customer);
        // Asked again because the payment may have come in this very step, and a customer that has
        // paid is no longer in the list.
        if (slot.spawner->ValuePaid() == 0) {
            EXPECT_EQ(w.customers->activeCustomerList.size(), 1u) << "counted until it pays";
        }
    }
    EXPECT_EQ(slot.spawner->ValuePaid(), 100);
    EXPECT_TRUE(w.customers->activeCustomerList.empty());
    EXPECT_TRUE(customer->customerMovement->isCompletedShopping);
    // Back in the manager's pool when it reaches the exit (the next spawn may take it again).
    bool removed = false;
    for (int i = 0; i < 8 * 60 && !removed; ++i) {
        w.world.Step(looptest::Step);
        ASSERT_TRUE(customer) << "kept in the manager's pool";
        removed = !customer->gameObject().ActiveInHierarchy();
    }
    EXPECT_TRUE(removed) << "removed at the exit";
    // An idle customer keeps the position at which it was switched off, so this shows that it
    // really reached the exit.
    EXPECT_LT(Vector3::Distance(customer->transform().Position(), w.exit->transform().Position()), 0.5f);
    EXPECT_EQ(w.customers->IdleCustomers(), 1);
    EXPECT_EQ(GaveUp(*log), 0u);
}

TEST(CustomerMovement, NeverChoosesAShopThatIsListedButNotBought) {
    LoopWorld w;
    Slot bought = w.AddSlot("Bought", {-3, 0, 0}, 100);
    Slot closed = w.AddSlot("Closed", {3, 0, 0}, 100);
    bought.controller->SetHasUnlocked(true);
    bought.controller->Initialize();
    closed.controller->Initialize();
    // The closed shop is listed twice around the bought one. A uniform pick that ignored the
    // purchase would choose it two times in three, so 30 correct picks in a row could hardly be
    // luck.
    w.level->storeList = {closed.store, bought.store, closed.store};
    game::CustomerController& customer = w.AddCustomer({0, 0, -3});
    auto& movement = *customer.customerMovement;
    movement.Initialize(customer);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(movement.GetAvailableStore());
        EXPECT_EQ(movement.currentStore.Get(), bought.store);
    }
}

// A customer that cannot get where it goes must not stand counted for ever: it stops counting,
// says so once and is removed.
TEST(CustomerMovement, ACustomerThatCannotArriveGivesUpOnce) {
    struct Case {
        const char* name;
        const char* reason;
        bool shopBought;
        Vector3 approach;  // where the shop's approach points are moved
        float seconds;
    };
    // Three cases fail as soon as a target or path is sought, so one second is enough. The cut-off
    // customer has to walk and stop short repeatedly before it gives up, hence 25.
    const Case cases[] = {
        {"no bought shop", "no bought shop", false, {0, 0, 0}, 1},
        {"far off the mesh", "nothing to walk to", true, {0, 30, 0}, 1},
        // Only the other agent type walks there: every resample gives no path again.
        {"another type's mesh", "no path to", true, {-12, 0, 0}, 1},
        // A partial path ends on the ground floor's edge, far from the target, again and again.
        {"cut off", "it keeps stopping short", true, {-20, 0, 0}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorld w;
        Slot slot = w.AddSlot("Slot", {0, 0, 2}, 100);
        if (c.shopBought) {
            slot.controller->UnlockedByDefault = true;
            for (auto& point : slot.store->storePosList) point->transform().SetPosition(c.approach);
        }
        w.world.Step(looptest::Step);
        game::CustomerController& customer = w.AddCustomer({3, 0, -2});
        // This customer is placed by hand, not spawned by the manager, and giving up destroys it.
        // The spawned one in the first test stays alive in the pool instead.
        engine::Handle<game::CustomerController> handle = &customer;
        // Listed by hand so that the empty list at the end proves a removal. This and the log
        // capture come before Initialize, since giving up can happen inside that call.
        w.customers->activeCustomerList.emplace_back(&customer);

        engine::ScopedLogCapture log;
        customer.Initialize(*w.customers);
        w.Run(c.seconds);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(w.customers->activeCustomerList.empty());
        EXPECT_EQ(GaveUp(*log), 1u);
        EXPECT_EQ(GaveUp(*log, c.reason), 1u);
    }
}

}  // namespace
