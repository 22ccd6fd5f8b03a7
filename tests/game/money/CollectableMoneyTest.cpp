/*
 * Follows money objects from their drop on the pile, through collection, to the currency and back
 * into the pool. The tests call StartGame, then MakePile, then drop money through the spawner and
 * advance the world in fixed frames. A collected value leaves the pile at once, is held by flying
 * for a while and reaches the currency later, so the checks look at these places at different
 * moments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoneyFixture.h"

namespace game {
namespace {

using test::MoneyFixture;

class CollectableMoneyTest : public MoneyFixture {
protected:
    // Goes through the spawner rather than MakeMoney, so the object comes from the pool and is
    // still in its jump on return. It is read from place 0, so the pile must be empty before the
    // call.
    CollectableMoney& DropOne(int value) {
        pile->moneySpawner->SpawnCollectableMoney(*pile, {0, 0, 3}, 1, value);
        Run(0.1f);
        CollectableMoney* money = pile->StashPosHolders()[0].stashMoney.Get();
        EXPECT_NE(money, nullptr);
        return *money;
    }
};

TEST_F(CollectableMoneyTest, CollectedMoneyFreesItsPlaceFliesToTheCounterAndReturnsToThePoolAsNew) {
    StartGame();
    MakePile(2, 2, 1);
    CollectableMoney& money = DropOne(20);
    Run(1.1f);
    int currency = DataManager::Currency();
    double collectedAt = world.Time();
    money.Collect();
    EXPECT_TRUE(pile->StashPosHolders()[0].IsEmpty()) << "the place is free at once";
    EXPECT_FALSE(money.boxCollider->enabled());
    EXPECT_EQ(flying->ValueInFlight(), 20);
    EXPECT_EQ(DataManager::Currency(), currency) << "the currency grows when the icon arrives";

    Run(0.25f);
    EXPECT_FALSE(money.gameObject().ActiveSelf()) << "back in the pool after shrinking";
    while (DataManager::Currency() == currency && world.Time() < collectedAt + 2) world.Step(Frame);
    EXPECT_EQ(DataManager::Currency(), currency + 20);
    // The loop sees the change only at the end of a frame. 1.02 s is 61.2 frames, so the tolerance
    // of 1.5 frames accepts 60, 61 or 62. Its limit of 2 s turns an icon that does not arrive into
    // a failure instead of an endless loop.
    EXPECT_NEAR(world.Time() - collectedAt, 1.02, 1.5 * Frame);
    EXPECT_EQ(flying->ValueInFlight(), 0);

    CollectableMoney* again = pools->GetItem<CollectableMoney>();
    ASSERT_EQ(again, &money) << "the pool hands the same object out again";
    EXPECT_EQ(again->transform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(again->transform().LocalRotation(), engine::Quaternion::Identity());
    EXPECT_TRUE(again->boxCollider->enabled());
}

TEST_F(CollectableMoneyTest, CollectingInMidJumpStopsTheJumpWhereItIs) {
    StartGame();
    MakePile(2, 2, 1);
    CollectableMoney& money = DropOne(20);
    Run(0.4f);
    engine::Vector3 where = money.transform().Position();
    money.Collect();
    Run(0.1f);
    EXPECT_EQ(money.transform().Position(), where);
    EXPECT_TRUE(pile->StashPosHolders()[0].IsEmpty());
}

TEST_F(CollectableMoneyTest, ObjectsThePoolDoesNotKeepAreDestroyed) {
    StartGame(1);
    MakePile(2, 2, 1);
    pile->moneySpawner->SpawnCollectableMoney(*pile, {0, 0, 3}, 2, 20);
    Run(1.3f);
    // Handles rather than pointers: they can still be tested after the object behind them is
    // destroyed.
    engine::Handle<CollectableMoney> a = pile->StashPosHolders()[0].stashMoney;
    engine::Handle<CollectableMoney> b = pile->StashPosHolders()[1].stashMoney;
    a->Collect();
    b->Collect();
    Run(0.3f);
    EXPECT_EQ(pools->poolObjects[0].InactiveCount(), 1);
    EXPECT_TRUE(a) << "kept idle";
    EXPECT_FALSE(b) << "the second one is more than the pool keeps: destroyed, not left lying";
}

TEST_F(CollectableMoneyTest, MergedValuesAddUpWithoutOverflow) {
    StartGame();
    MakePile(1, 1, 1);
    CollectableMoney& money = DropOne(20);
    money.SetValue(2147483600);
    // The plain sum would be 2147483700, which is 53 above the largest 32-bit int, so the value
    // stops at that limit.
    money.AddValue(100);
    EXPECT_EQ(money.GetValue(), 2147483647);
}

// Paid = on piles + still to drop + in flight + added to the currency, at every frame of
// visits, overflow, a small pool and collections at random moments.
TEST_F(CollectableMoneyTest, MoneyIsConservedAtEveryFrame) {
    StartGame(3);
    MakePile(2, 1, 1);  // four places, so the pile overflows
    MoneySpawner& spawner = *pile->moneySpawner;
    const int start = DataManager::Currency();
    engine::Random::InitState(21);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // Visits start at frames 0, 50, ... 700, which makes 15 visits of 3 objects, worth 20 to
        // 26 each.
        if (frame % 50 == 0) spawner.SpawnCollectableMoney(*pile, {1, 0, 3}, 3, 20 + frame % 7);
        if (engine::Random::Range(0, 9) == 0) {
            for (const auto& place : pile->StashPosHolders())
                if (CollectableMoney* money = place.stashMoney.Get()) {
                    money->Collect();
                    // At most one object is collected per frame, the first found in place order.
                    break;
                }
        }
        world.Step(Frame);
        int64_t accounted = pile->ValueOnPile() + spawner.ValueToDrop() + flying->ValueInFlight() +
                            (DataManager::Currency() - start);
        ASSERT_EQ(accounted, spawner.ValuePaid()) << "frame " << frame;
    }
    // Without a collection the sums above could hold trivially, so this proves that money did
    // reach the currency.
    EXPECT_GT(DataManager::Currency(), start);
}

}  // namespace
}  // namespace game
