/*
 * Compares box queries on a BoundingVolumeTree with a plain test of every box, while the boxes
 * move and the tree is refitted or rebuilt. The vector of boxes is the shared state: a test
 * changes it first, then passes it to Refit with the indices that changed, or to Build, and only
 * then queries. An item is known by its index in that vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoundingVolumeTree.h"

namespace physics_test {
namespace {

using engine::BoundingVolumeTree;
using engine::Bounds;
using engine::Random;
using engine::Vector3;

Bounds Box(const Vector3& centre, float half = 0.2f) {
    return {centre - Vector3{half, half, half}, centre + Vector3{half, half, half}};
}

// Sorted because the tree reports items in an order of its own. Duplicates stay in, so an item
// reported twice fails the comparison.
std::vector<int> Found(const BoundingVolumeTree& tree, const Bounds& box) {
    std::vector<int> items;
    tree.Query(box, [&](int item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
}

// Goes through the indices upwards, so the result is already in the order Found gives.
std::vector<int> Expected(const std::vector<Bounds>& items, const Bounds& box) {
    std::vector<int> found;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Intersects(box)) found.push_back(static_cast<int>(i));
    return found;
}

// Small moves inside a crowd keep the tree good; boxes flown to the far corners of the scene
// stretch their leaves and every node above them until the tree says it wants sorting anew.
// Queries agree with testing every box after every refit.
TEST(BoundingVolumeTree, RefitsKeepQueriesRightAndTellWhenTheTreeIsPoor) {
    // A fixed seed makes every run draw the same boxes and moves.
    Random::InitState(5);
    std::vector<Bounds> items;
    for (int i = 0; i < 2000; ++i)
        items.push_back(
            Box({Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 12.0f), Random::Range(-5.0f, 5.0f)}));
    BoundingVolumeTree tree;
    tree.Build(items);
    EXPECT_FALSE(tree.Degraded());

    auto check = [&](const char* when) {
        for (int q = 0; q < 20; ++q) {
            const Bounds box = Box({Random::Range(-25.0f, 25.0f), Random::Range(-2.0f, 14.0f), 0}, 2.0f);
            // A failed ASSERT leaves just this lambda; the test goes on with its next step.
            ASSERT_EQ(Found(tree, box), Expected(items, box)) << when << ", query " << q;
        }
    };
    std::vector<int> moved;
    for (int round = 0; round < 20; ++round) {
        moved.clear();
        for (int k = 0; k < 50; ++k) {
            // The upper bound is exclusive. The same index can be drawn twice in a round, so Refit
            // must cope with repeated entries.
            const int i = Random::Range(0, static_cast<int>(items.size()));
            items[i] = Box(items[i].Center() + Vector3{Random::Range(-0.05f, 0.05f), 0, 0});
            moved.push_back(i);
        }
        tree.Refit(items, moved);
        check("small moves");
    }
    EXPECT_FALSE(tree.Degraded()) << "small moves leave the tree as good as it was";

    // Unmoved items listed as moved change nothing.
    tree.Refit(items, moved);
    EXPECT_FALSE(tree.Degraded());

    // Stops as soon as the tree reports itself poor, after at most 40 * 10 = 400 moves.
    for (int round = 0; round < 40 && !tree.Degraded(); ++round) {
        moved.clear();
        for (int k = 0; k < 10; ++k) {
            const int i = Random::Range(0, static_cast<int>(items.size()));
            // Three times as far out in x as the crowd's original 20.
            items[i] = Box({Random::Range(0, 2) == 0 ? -60.0f : 60.0f, Random::Range(-30.0f, 40.0f), 0});
            moved.push_back(i);
        }
        tree.Refit(items, moved);
        // Also runs on the round that made the tree poor: it then costs more to search but must
        // stay right. The query boxes reach x = 27 at most, so they check that flown boxes are
        // gone from their old places and that the rest are still found.
        check("far moves");
    }
    EXPECT_TRUE(tree.Degraded()) << "boxes scattered far from their leaves make the tree poor";
    tree.Build(items);
    EXPECT_FALSE(tree.Degraded());
    check("after the new build");
}

}  // namespace
}  // namespace physics_test
