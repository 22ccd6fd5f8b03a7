/*
 * Runs the transform tweens on a child object and checks the positions, scales and rotations they
 * produce. The fixture offsets the parent by 10 on x, so world and local placement give different
 * results. Tests start a tween, step the world to chosen moments and compare, with a tolerance
 * along the way and exactly where the end value must be hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Quaternion;
using engine::Vector3;

namespace {

struct TransformTweenFixture : ::testing::Test {
    engine::World world;
    engine::GameObject& parent = world.CreateGameObject("Parent");
    engine::GameObject& go = world.CreateGameObject("Mover", &parent);
    engine::Transform& t = go.transform();

    TransformTweenFixture() { parent.transform().SetPosition({10, 0, 0}); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(TransformTweenFixture, PlacementTweensReachTheirEnds) {
    engine::DOMove(t, {1, 2, 3}, 0.5f);
    world.Step(0.5f);
    ExpectNear(t.Position(), {1, 2, 3});

    // The same numbers now count from the parent, so world x ends at 10 + 1 = 11, while DOMove
    // above ended at 1.
    engine::DOLocalMove(t, {1, 2, 3}, 0.5f);
    world.Step(0.5f);
    ExpectNear(t.Position(), {11, 2, 3});

    engine::DOScale(t, {1.25f, 1.25f, 4.0f}, 0.5f);
    world.Step(0.5f);
    EXPECT_EQ(t.LocalScale(), (Vector3{1.25f, 1.25f, 4.0f}));
    // OutBack overshoots on its way, yet the last write must still be exactly zero.
    engine::DOScale(t, 0.0f, 0.5f).SetEase(Ease::OutBack);
    world.Step(0.5f);
    EXPECT_EQ(t.LocalScale(), Vector3::Zero());

    engine::DORotate(t, Vector3{0, 90, 0}, 0.5f).SetEase(Ease::Linear);
    world.Step(0.25f);
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-2f);
    world.Step(0.25f);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST_F(TransformTweenFixture, JumpArcsToItsPowerAndLandsExactly) {
    struct Case {
        int jumps;
        float power;
        float atQuarter;  // height above the line a quarter of the way
        float atHalf;
    };
    // One hop follows 4 * power * u * (1 - u): with power 3 a quarter of the way, 4 * 3 * 0.25 *
    // 0.75 = 2.25. With two hops, a quarter is the top of the first and half is the landing
    // between them.
    const Case cases[] = {{1, 3.0f, 2.25f, 3.0f}, {2, 2.0f, 2.0f, 0.0f}};
    for (const Case& c : cases) {
        // The previous case left the object at its landing point, so it is put back. Start and end
        // share y = 1, which is why heights subtract 1.
        t.SetPosition({0, 1, 0});
        engine::DOJump(t, {4, 1, 8}, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
        float highest = -1.0f;
        for (int i = 1; i <= 40; ++i) {
            world.Step(0.025f);
            if (i == 10) {
                EXPECT_NEAR(t.Position().y - 1.0f, c.atQuarter, 1e-3f) << c.jumps;
            }
            if (i == 20) {
                EXPECT_NEAR(t.Position().y - 1.0f, c.atHalf, 1e-3f) << c.jumps;
            }
            highest = std::max(highest, t.Position().y - 1.0f);
        }
        EXPECT_NEAR(highest, c.power, 1e-3f);
        EXPECT_EQ(t.Position(), (Vector3{4, 1, 8}));
    }
}

TEST_F(TransformTweenFixture, PathStartsWhereTheObjectIsAndEndsOnTheLastWaypoint) {
    t.SetPosition({0, 0, 0});
    engine::DOPath(t, {{2, 3, 0}, {4, 0, 2}}, 1.0f, 10).SetEase(Ease::Linear).SetDelay(0.5f);
    world.Step(0.25f);
    t.SetPosition({-2, 0, 0});  // the path starts from here, where the delay ends
    world.Step(0.25f);
    ExpectNear(t.Position(), {-2, 0, 0});

    float nearestToWaypoint = 1e9f;
    Vector3 previous = t.Position();
    float shortestStep = 1e9f, longestStep = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.Step(0.01f);
        nearestToWaypoint = std::min(nearestToWaypoint, Vector3::Distance(t.Position(), {2, 3, 0}));
        const float stepLength = Vector3::Distance(previous, t.Position());
        shortestStep = std::min(shortestStep, stepLength);
        longestStep = std::max(longestStep, stepLength);
        previous = t.Position();
    }
    EXPECT_EQ(t.Position(), (Vector3{4, 0, 2}));
    // The route is over 9 units long, so one of 100 steps covers about a tenth of a unit. A curve
    // through the waypoint therefore has a sample within 0.1 of it.
    EXPECT_LT(nearestToWaypoint, 0.1f);
    EXPECT_LT(longestStep, shortestStep * 1.4f);  // about constant speed along the curve
}
