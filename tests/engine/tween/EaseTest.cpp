/*
 * Checks the easing curves both as plain numbers from EaseValue and through tweens stepped by a
 * World. The numeric test needs no world. The other two build their own, start a one-second tween
 * on a dial and read the dial after stepping.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

using engine::Ease;

TEST(Ease, CurvesAtSamplePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves switch formula at the middle: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25
    // and 1 - 2 * 0.25^2 = 0.875 at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.2f, 0.7058022f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;

    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(engine::EaseValue(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(engine::EaseValue(e, 1.0f), 1.0f) << static_cast<int>(e);
    }
}

TEST(Ease, OutBackOvershootsTheEndValueOnTheWay) {
    engine::World world;
    auto& dial = world.CreateGameObject().AddComponent<tweentest::Dial>();
    tweentest::TweenDial(dial, 10.0f, 1.0f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        world.Step(0.05f);
        highest = std::max(highest, dial.value);
    }
    // The curve peaks near 1.1 at about t = 0.58, so the dial passes 10 and climbs to about 11
    // before settling.
    EXPECT_GT(highest, 10.5f);
    EXPECT_FLOAT_EQ(dial.value, 10.0f);
}

TEST(Ease, TweenWithoutEaseUsesOutQuad) {
    engine::World world;
    auto& dial = world.CreateGameObject().AddComponent<tweentest::Dial>();
    tweentest::TweenDial(dial, 8.0f, 1.0f);
    world.Step(0.5f);
    // Half-way, OutQuad gives 0.75, so the dial reads 6.
    EXPECT_FLOAT_EQ(dial.value, 8.0f * engine::EaseValue(engine::kDefaultEase, 0.5f));
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}
