/*
 * Checks how many customers the manager asks for, when it agrees to spawn one, and at what times
 * it does so. The fixture gives the manager of a small test world a customer template, and
 * BuyAShop adds the bought shop that spawning depends on. Tests read the manager's active list as
 * the count and also fill it by hand to reach a given number quickly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using game::DataManager;
using looptest::LoopWorld;

class CustomerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        engine::DataErrors errors;
        w.customers->customerController = library.LoadTemplate("Customer.json", &errors);
        ASSERT_TRUE(w.customers->customerController) << errors[0].ToString();
    }

    size_t Counted() const { return w.customers->activeCustomerList.size(); }
    void BuyAShop() {
        looptest::Slot slot = w.AddSlot("Slot", {0, 0, 0}, 100);
        // Set before Initialize, which is where the controller makes the shop bought.
        slot.controller->UnlockedByDefault = true;
        slot.controller->Initialize();
    }

    LoopWorld w;
    engine::DataLibrary library{
        (std::filesystem::path(STOREYS_TESTS_DIR) / "game/customers/fixtures").string()};
};

TEST_F(CustomerManagerTest, WantedCustomersFollowRoundedPopularityUpToTheCap) {
    struct Case {
        float popularity;
        int counted;
        int wanted;
    };
    // Halves go to the even number: 4.5 gives 4, while 5.5 and 6.5 both give 6. Counted customers
    // are then subtracted and the result never drops below zero, so 2 with 5 counted gives 0. The
    // cap looks at the count and not at the answer: 49 counted at popularity 100 still asks for
    // 51, but 50 counted asks for none. NaN asks for none as well.
    const Case cases[] = {
        {5.0f, 0, 5},    {4.5f, 0, 4},     {5.5f, 0, 6},
        {6.5f, 0, 6},    {8.0f, 3, 5},     {2.0f, 5, 0},
        {100.0f, 50, 0}, {100.0f, 49, 51}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.popularity << " with " << c.counted);
        w.customers->activeCustomerList.clear();
        for (int i = 0; i < c.counted; ++i)
            w.customers->activeCustomerList.emplace_back(&w.AddCustomer({0, 0, 0}));
        DataManager::SetPopularity(c.popularity);
        EXPECT_EQ(w.customers->quantityByPopularity(), c.wanted);
    }
}

TEST_F(CustomerManagerTest, SpawnsOnlyAfterTheFirstTutorialStepWithABoughtShopAndBelowTheCap) {
    engine::ScopedLogCapture log;
    w.customers->SpawnCustomer();
    EXPECT_EQ(Counted(), 0u);
    EXPECT_EQ(log->Texts(engine::LogType::Log).back(), "IsStoreTutorial: False");

    DataManager::SetIsStoreTutorial(true);
    w.customers->SpawnCustomer();
    w.customers->SpawnCustomer();
    EXPECT_EQ(Counted(), 0u) << "no bought shop: nobody would have anywhere to go";
    // Two refused spawns leave one warning, so repeated attempts do not flood the log.
    EXPECT_EQ(log->Count(engine::LogType::Warning), 1u);

    BuyAShop();
    w.customers->SpawnCustomer();
    ASSERT_EQ(Counted(), 1u);
    game::CustomerController* customer = w.customers->activeCustomerList[0].Get();
    EXPECT_EQ(customer->transform().Position(), w.spawnPoint->transform().Position());
    EXPECT_TRUE(customer->navMeshAgent->hasPath()) << "it walks to its shop at once";
    EXPECT_TRUE(customer->selectedMesh->gameObject().ActiveSelf());

    // Starts at 1 because one customer has already been spawned; the list then holds exactly the
    // maximum, and the next spawn must leave it at 50.
    for (int i = 1; i < game::CustomerManager::MaxCostumerCount; ++i)
        w.customers->activeCustomerList.emplace_back(&w.AddCustomer({0, 0, 0}));
    w.customers->SpawnCustomer();
    EXPECT_EQ(Counted(), 50u);
}

TEST_F(CustomerManagerTest, FirstBatchThenTopsUpToPopularityEveryThreeSeconds) {
    DataManager::SetIsStoreTutorial(true);
    BuyAShop();
    w.customers->Initialize(*w.level);
    size_t most = 0;
    // Takes a step only if it ends by the given time; the small margin absorbs rounding in the
    // summed clock. It also records the highest count seen, so an overshoot between two
    // checkpoints is caught.
    auto runTo = [&](float seconds) {
        while (w.world.Time() + looptest::Step <= seconds + 1e-4) {
            w.world.Step(looptest::Step);
            most = std::max(most, Counted());
        }
    };
    runTo(0.79f);
    EXPECT_EQ(Counted(), 0u);
    runTo(0.81f);
    EXPECT_EQ(Counted(), 1u);
    runTo(2.45f);
    EXPECT_EQ(Counted(), 3u) << "the first batch: 0.8, 1.6 and 2.4 s";
    // The first batch is complete before the 3 s check, which therefore sees 3 of the 5 wanted and
    // asks for 2.
    runTo(4.7f);
    EXPECT_EQ(Counted(), 5u) << "the check at 3 s asks for the two missing";
    EXPECT_EQ(most, 5u);
}

TEST_F(CustomerManagerTest, ACustomerDestroyedElsewhereNoLongerHoldsAPlace) {
    game::CustomerController& gone = w.AddCustomer({0, 0, 0});
    w.customers->activeCustomerList.emplace_back(&gone);
    w.world.Destroy(gone.gameObject());
    w.world.Step(looptest::Step);
    DataManager::SetPopularity(1);
    // If the destroyed customer still counted, the answer would be 1 - 1 = 0.
    EXPECT_EQ(w.customers->quantityByPopularity(), 1);
}

}  // namespace
