/*
 * Exercises the pile's bookkeeping of places directly, without pools, spawner or passing frames.
 * MakePile lays out the first layer, MakeMoney supplies objects, GetNextStashPos assigns them
 * places and RemoveFromStas frees them. Each request returns a position and a flag that says
 * whether the pile was full. When it is full, the value joins the money on the first place and the
 * new object gets no place of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoneyFixture.h"

namespace game {
namespace {

using test::MoneyFixture;
using MoneyStashAreaTest = MoneyFixture;

TEST_F(MoneyStashAreaTest, FillsBottomUpRowByRowThenMergesIntoTheFirstPlace) {
    MoneyStashArea& area = MakePile(2, 3, 1, {10, 0, 20});
    EXPECT_EQ(area.StashPosHolders().size(), 6u) << "the first layer exists before any money arrives";

    std::vector<CollectableMoney*> money;
    std::vector<engine::Vector3> positions;
    for (int i = 0; i < 12; ++i) {
        money.push_back(&MakeMoney(20));
        // With false as the second argument the request claims the place for this object; with
        // true it only looks. The twelve requests exactly fill 2 × 3 places in two layers.
        auto [position, full] = area.GetNextStashPos(*money.back(), false);
        EXPECT_FALSE(full) << "object " << i;
        positions.push_back(position);
    }
    // Place j of row i of layer h lies at the area's position + (j, h, i) × the offset.
    EXPECT_EQ(positions[0], (engine::Vector3{10, 1, 20}));
    EXPECT_EQ(positions[1], (engine::Vector3{11, 1, 20}));
    EXPECT_EQ(positions[2], (engine::Vector3{10, 1, 21}));
    // Index 5 is column 1 of row 2: (10 + 1, 1, 20 + 2).
    EXPECT_EQ(positions[5], (engine::Vector3{11, 1, 22}));
    EXPECT_EQ(positions[6], (engine::Vector3{10, 2, 20})) << "a second layer once the first is taken";
    EXPECT_EQ(area.StashPosHolders().size(), 12u) << "maxStashHeight 1 gives two layers";
    EXPECT_EQ(area.ValueOnPile(), 240);

    CollectableMoney& thirteenth = MakeMoney(20);
    auto [position, full] = area.GetNextStashPos(thirteenth, false);
    EXPECT_TRUE(full);
    EXPECT_EQ(position, positions[0]);
    EXPECT_EQ(money[0]->GetValue(), 40) << "merged into the money on the first place";
    // 12 × 20 plus the merged 20. The thirteenth object's own value is not added a second time.
    EXPECT_EQ(area.ValueOnPile(), 260) << "the merged value lies on the pile once";
    EXPECT_FALSE(area.RemoveFromStas(thirteenth)) << "the overflow object holds no place";
    EXPECT_EQ(area.StashPosHolders().size(), 12u);
}

TEST_F(MoneyStashAreaTest, AFreedPlaceIsRefilledBeforeAnyPlaceAboveIt) {
    MoneyStashArea& area = MakePile(2, 1, 1);
    std::vector<CollectableMoney*> money;
    for (int i = 0; i < 4; ++i) {
        money.push_back(&MakeMoney(20));
        area.GetNextStashPos(*money.back(), false);
    }
    // Frees (1, 1, 0) while both places of the upper layer stay taken, so the search has to start
    // again from the bottom.
    EXPECT_TRUE(area.RemoveFromStas(*money[1]));
    CollectableMoney& next = MakeMoney(20);
    auto [lower, lowerFull] = area.GetNextStashPos(next, false);
    EXPECT_FALSE(lowerFull);
    EXPECT_EQ(lower, (engine::Vector3{1, 1, 0})) << "the freed place of the bottom layer";

    // The first place freed on a full pile takes the next object instead of merging.
    EXPECT_TRUE(area.RemoveFromStas(*money[0]));
    CollectableMoney& again = MakeMoney(20);
    auto [first, firstFull] = area.GetNextStashPos(again, false);
    EXPECT_FALSE(firstFull);
    EXPECT_EQ(first, (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(area.FirstMoney(), &again);
}

TEST_F(MoneyStashAreaTest, LookingUpAPlaceClaimsNothing) {
    MoneyStashArea& area = MakePile(1, 1, 2);
    CollectableMoney& money = MakeMoney(20);
    auto [skipped, skippedFull] = area.GetNextStashPos(money, true);
    EXPECT_FALSE(skippedFull);
    // The form without arguments also only looks, so it repeats the same answer.
    EXPECT_EQ(area.GetNextStashPos(), skipped);
    EXPECT_EQ(area.GetNextStashPos(money, false).first, skipped) << "still free for the next request";
    EXPECT_TRUE(area.RemoveFromStas(money));
    EXPECT_FALSE(area.RemoveFromStas(money)) << "freeing money no place holds changes nothing";
    EXPECT_EQ(area.ValueOnPile(), 0);
}

TEST_F(MoneyStashAreaTest, DestroyedMoneyLeavesItsPlaceFree) {
    MoneyStashArea& area = MakePile(1, 1, 1);
    CollectableMoney& money = MakeMoney(20);
    engine::Vector3 place = area.GetNextStashPos(money, false).first;
    // The object goes away without RemoveFromStas, so the place has to notice by itself that its
    // money no longer exists.
    world.DestroyImmediate(money.gameObject());
    CollectableMoney& next = MakeMoney(20);
    // A place still counted as taken would send the next object to the second layer instead.
    EXPECT_EQ(area.GetNextStashPos(next, false), std::make_pair(place, false));
}

TEST_F(MoneyStashAreaTest, StartingUpAgainKeepsTheMoneyOnThePile) {
    MoneyStashArea& area = MakePile(1, 1, 3);
    CollectableMoney& money = MakeMoney(20);
    area.GetNextStashPos(money, false);
    // Starting again must keep the existing places, because money finds its way off the pile
    // through the place that holds it.
    area.Initialize(*slot);
    EXPECT_EQ(area.FirstMoney(), &money);
    EXPECT_EQ(area.stashHeight, 1) << "no layer is spent on the second start";
    EXPECT_TRUE(area.RemoveFromStas(money)) << "the money can still be collected";
}

TEST_F(MoneyStashAreaTest, AGridWithoutPlacesIsReportedAndGetsOne) {
    MoneyStashArea& area = MakePile(0, 3, 1);
    EXPECT_TRUE(log->Contains("MoneyStashArea needs xCount and zCount of at least 1"));
    // The xCount of 0 is treated as 1 while zCount stays 3, which gives 1 × 3 places.
    EXPECT_EQ(area.StashPosHolders().size(), 3u);
    CollectableMoney& money = MakeMoney(20);
    EXPECT_FALSE(area.GetNextStashPos(money, false).second) << "money still finds a place";
}

}  // namespace
}  // namespace game
