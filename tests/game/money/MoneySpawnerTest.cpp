/*
 * Checks how the spawner turns a visit's payment into timed drops and where the value goes when
 * the pile is full or the pools give no object. SpawnCollectableMoney books the whole value at
 * once as still to drop; as frames pass, each drop moves its share onto the pile. The tests
 * therefore compare ValueToDrop, ValueOnPile and ValuePaid at chosen moments between drops and
 * landings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoneyFixture.h"

namespace game {
namespace {

using test::MoneyFixture;

class MoneySpawnerTest : public MoneyFixture {
protected:
    MoneySpawner& Spawner() { return *pile->moneySpawner; }
    size_t Taken() const {
        size_t n = 0;
        for (const auto& place : pile->StashPosHolders()) n += place.IsEmpty() ? 0 : 1;
        return n;
    }
    // Counts matching entries since the start of the test, so a test can tell one error per drop
    // from a single report.
    size_t PoolErrors() const {
        size_t n = 0;
        for (const std::string& text : log->Texts(engine::LogType::Error))
            n += text.find("the pools gave no CollectableMoney") != std::string::npos ? 1 : 0;
        return n;
    }
    // Gives null for an empty place.
    CollectableMoney* At(size_t place) const { return pile->StashPosHolders()[place].stashMoney.Get(); }
};

TEST_F(MoneySpawnerTest, DropsOneObjectEvery0_1SecondsEachOnItsOwnPlaceInDropOrder) {
    StartGame();
    MakePile(3, 2, 1);
    pile->stashRotation = engine::Quaternion::Euler(0, 90, 0);
    Spawner().SpawnCollectableMoney(*pile, {4, 0, 4}, 3, 20);
    // The full 3 × 20 is owed before the first object appears.
    EXPECT_EQ(Spawner().ValueToDrop(), 60);
    Run(0.05f);
    Spawner().SpawnCollectableMoney(*pile, {4, 0, 4}, 2, 21);  // a second visit ends 0.05 s later

    std::vector<int> takenAt;  // frame of each new place taken
    for (int frame = 1; frame <= 30; ++frame) {
        size_t before = Taken();
        world.Step(Frame);
        if (Taken() > before) takenAt.push_back(frame);
    }
    // Frames counted from the second call: the first visit drops at 3, 9, 15, the second at 6, 12.
    EXPECT_EQ(takenAt, (std::vector<int>{3, 6, 9, 12, 15}));
    std::vector<int> values;
    for (size_t i = 0; i < 5; ++i) values.push_back(At(i)->GetValue());
    EXPECT_EQ(values, (std::vector<int>{20, 21, 20, 21, 20})) << "the two routines interleave";
    EXPECT_EQ(Spawner().ValueToDrop(), 0);
    // 3 × 20 from the first visit plus 2 × 21 from the second.
    EXPECT_EQ(pile->ValueOnPile(), 102);

    // The last object dropped at frame 15 of the 30 above, so it has 1.45 s in total to land.
    Run(1.2f);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(At(i)->transform().Position(), pile->StashPosHolders()[i].stashPos) << "place " << i;
        EXPECT_LT(engine::Quaternion::Angle(At(i)->transform().Rotation(), pile->stashRotation), 0.01f);
        EXPECT_EQ(At(i)->gameObject().Parent(), &pile->gameObject());
    }
}

TEST_F(MoneySpawnerTest, OnAFullPileTheValueMergesAtTheDropAndTheObjectReturnsToThePoolOnLanding) {
    StartGame();
    MakePile(1, 1, 1);  // two places
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, 3, 20);
    // Drops come at 0.1, 0.2 and 0.3 s: two fill the places, and the third finds the pile full
    // while the objects are still in the air.
    Run(0.3f);
    CollectableMoney* first = At(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetValue(), 40) << "merged at the moment of the third drop";
    EXPECT_EQ(pools->poolObjects[0].ActiveCount(), 3);

    // The overflow object holds no place, so it is found as the child of the pile that lies on
    // neither place.
    CollectableMoney* overflow = nullptr;
    for (engine::GameObject* child : pile->gameObject().Children()) {
        auto* money = child->GetComponent<CollectableMoney>();
        if (money && money != At(0) && money != At(1)) overflow = money;
    }
    ASSERT_NE(overflow, nullptr);
    int currency = DataManager::Currency();
    // Its 20 already counts in the first object, so paying it out here would count the same money
    // twice.
    overflow->Collect();
    EXPECT_TRUE(overflow->gameObject().ActiveSelf()) << "money in flight to a full pile cannot be collected";

    Run(1.1f);
    EXPECT_FALSE(overflow->gameObject().ActiveSelf()) << "released on landing";
    EXPECT_EQ(pools->poolObjects[0].InactiveCount(), 1);
    EXPECT_EQ(pile->ValueOnPile(), 60);
    EXPECT_EQ(DataManager::Currency(), currency);
}

TEST_F(MoneySpawnerTest, ADropThePoolCannotServeIsLoggedAndItsValueKept) {
    StartGame(100, false);
    MakePile(2, 2, 1);
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, 2, 20);
    // Long enough for the drops at 0.1 and 0.2 s, both of which fail.
    Run(0.25f);
    EXPECT_EQ(PoolErrors(), 2u) << "one error per drop without an object";
    EXPECT_EQ(Spawner().ValueToDrop(), 40) << "nothing lies on the pile, so the value waits";

    ObjectPoolingManager::PoolObject record;
    record.poolObject = library->LoadTemplate("money/Money.json");
    pools->poolObjects.push_back(record);
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, 1, 20);
    Run(0.15f);
    ASSERT_NE(At(0), nullptr);
    // Two failed drops of 20 plus this one.
    EXPECT_EQ(At(0)->GetValue(), 60) << "the kept value rides on the next object";
    EXPECT_EQ(Spawner().ValueToDrop(), 0);

    // Takes the pools away again, this time with an object worth 60 on the pile that can absorb
    // the value.
    pools->poolObjects.clear();
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, 1, 20);
    Run(0.15f);
    EXPECT_EQ(At(0)->GetValue(), 80) << "with money on the pile the value joins its first object";
    EXPECT_EQ(Spawner().ValueToDrop(), 0);
    // Four drops of 20 were paid in all; the failed ones neither lost nor doubled anything.
    EXPECT_EQ(Spawner().ValuePaid(), 80);
}

TEST_F(MoneySpawnerTest, NothingIsDroppedForACountOfZeroOrLess) {
    StartGame();
    MakePile(2, 2, 1);
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, 0, 20);
    Spawner().SpawnCollectableMoney(*pile, {0, 0, 3}, -2, 20);
    Run(0.5f);
    EXPECT_EQ(Taken(), 0u);
    // A negative count must not book a negative payment either, which would be -40 here.
    EXPECT_EQ(Spawner().ValuePaid(), 0);
}

}  // namespace
}  // namespace game
