/*
 * Runs WorldShape::Overlap over a table of sphere, capsule and box pairs, mostly in twos that lie
 * just inside and just outside contact. The loop tests each pair in both orders, since the answer
 * must not depend on which shape comes first.
 */
#include <gtest/gtest.h>

#include "engine/physics/WorldShape.h"

namespace {

using namespace engine;

TEST(WorldShape, OverlapOfEveryPairOfKinds) {
    const WorldShape unitBox = WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
    // Turned by 45 degrees, its corners reach 0.707 along x and y, while its faces stay 0.5 from
    // the centre along the diagonals.
    const WorldShape diamond = WorldShape::Box({0, 0, 0}, Quaternion::Euler(0, 0, 45), {0.5f, 0.5f, 0.5f});
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlap;
    };
    // The margins are small on purpose. The crossed capsules have radii adding up to 0.6 and axes
    // 0.5 or 0.7 apart. The sphere near the box corner is 0.3 * sqrt 2 = 0.424 away with a radius
    // of 0.4. Along the diagonal, the small box at 0.85 begins at 1.202 - 0.283 = 0.919, beyond
    // the diamond's face at 0.5, and the one at 0.55 begins at 0.495. The crossed edges reach
    // 0.707 each, 1.414 together, which lies between 1.38 and 1.45.
    const Case cases[] = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.1f, 0, 0}, 1), false},
        {"sphere beside capsule side", WorldShape::Sphere({0, 0.9f, 0}, 0.5f),
         WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), true},
        {"sphere past capsule end", WorldShape::Sphere({3.1f, 0, 0}, 0.5f),
         WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), false},
        {"crossed capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({0.5f, -2, 0.5f}, {0.5f, 2, 0.5f}, 0.3f), true},
        {"crossed capsules apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({0.5f, -2, 0.7f}, {0.5f, 2, 0.7f}, 0.3f), false},
        {"sphere near box corner", WorldShape::Sphere({0.8f, 0.8f, 0}, 0.4f), unitBox, false},
        {"sphere on box face", WorldShape::Sphere({0.8f, 0, 0}, 0.4f), unitBox, true},
        {"capsule through box", WorldShape::Capsule({0, -3, 0}, {0, 3, 0}, 0.1f), unitBox, true},
        {"capsule beside box", WorldShape::Capsule({0.7f, -3, 0}, {0.7f, 3, 0}, 0.1f), unitBox, false},
        {"boxes face to face", unitBox,
         WorldShape::Box({0.95f, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}), true},
        // Apart although their bounds overlap: only the turned box's faces separate them.
        {"turned box off a corner", diamond,
         WorldShape::Box({0.85f, 0.85f, 0}, Quaternion::Identity(), {0.2f, 0.2f, 0.2f}), false},
        {"turned box on a corner", diamond,
         WorldShape::Box({0.55f, 0.55f, 0}, Quaternion::Identity(), {0.2f, 0.2f, 0.2f}), true},
        // Edge against edge: only a cross-product axis separates them.
        {"crossed edges apart", WorldShape::Box({0, 0, 0}, Quaternion::Euler(45, 0, 0), {0.5f, 0.5f, 0.5f}),
         WorldShape::Box({0, 1.45f, 0}, Quaternion::Euler(0, 0, 45), {0.5f, 0.5f, 0.5f}), false},
        {"crossed edges touching",
         WorldShape::Box({0, 0, 0}, Quaternion::Euler(45, 0, 0), {0.5f, 0.5f, 0.5f}),
         WorldShape::Box({0, 1.38f, 0}, Quaternion::Euler(0, 0, 45), {0.5f, 0.5f, 0.5f}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldShape::Overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(WorldShape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

}  // namespace
