#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class Waiter : public engine::Behaviour {
public:
    std::vector<uint64_t> resumedFrames;
    bool ranFirstStep = false;
    bool finished = false;

    engine::Routine WaitThenMark(float seconds) {
        ranFirstStep = true;
        co_await engine::WaitForSeconds{seconds};
        resumedFrames.push_back(world().FrameCount());
        finished = true;
    }
    engine::Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame{};
            resumedFrames.push_back(world().FrameCount());
        }
    }
    engine::Routine AfterOther(engine::RoutineHandle other) {
        co_await engine::WaitForRoutine{other};
        resumedFrames.push_back(world().FrameCount());
    }
};

constexpr float kStep = 1.0f / 60;

TEST(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesOnTheFirstFrameAtOrPastTheTime) {
    engine::World world;
    auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitThenMark(0.8f));
    EXPECT_TRUE(w.ranFirstStep);
    for (int i = 0; i < 47; ++i) world.Step(kStep);
    EXPECT_FALSE(w.finished);
    world.Step(kStep);
    ASSERT_TRUE(w.finished);
    EXPECT_EQ(w.resumedFrames, std::vector<uint64_t>{48});
    EXPECT_GE(world.Time() + 1e-6, 0.8);
}

TEST(RoutineTest, NextFrameResumesOncePerFrameAndAWaitOfZeroStillYields) {
    engine::World world;
    auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.EveryFrame(3));
    EXPECT_TRUE(w.resumedFrames.empty());
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    EXPECT_EQ(w.resumedFrames, (std::vector<uint64_t>{1, 2, 3}));

    auto& z = world.CreateGameObject("z").AddComponent<Waiter>();
    z.StartRoutine(z.WaitThenMark(0.0f));
    EXPECT_FALSE(z.finished);
    world.Step(kStep);
    EXPECT_TRUE(z.finished);
}

TEST(RoutineTest, EndsWhenStoppedDisabledDeactivatedOrDestroyed) {
    engine::World world;
    auto make = [&] {
        auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
        return &w;
    };
    Waiter* stopped = make();
    Waiter* disabled = make();
    Waiter* deactivated = make();
    Waiter* destroyed = make();
    engine::RoutineHandle h = stopped->StartRoutine(stopped->WaitThenMark(0.1f));
    disabled->StartRoutine(disabled->WaitThenMark(0.1f));
    deactivated->StartRoutine(deactivated->WaitThenMark(0.1f));
    destroyed->StartRoutine(destroyed->WaitThenMark(0.1f));
    EXPECT_EQ(world.Routines().Count(), 4u);

    stopped->StopRoutine(h);
    disabled->SetEnabled(false);
    deactivated->gameObject().SetActive(false);
    world.Destroy(destroyed->gameObject());
    for (int i = 0; i < 20; ++i) world.Step(kStep);

    EXPECT_FALSE(stopped->finished);
    EXPECT_FALSE(disabled->finished);
    EXPECT_FALSE(deactivated->finished);
    EXPECT_FALSE(world.Routines().IsRunning(h));
    EXPECT_EQ(world.Routines().Count(), 0u);
    // Re-enabling does not bring an ended routine back.
    disabled->SetEnabled(true);
    world.Step(kStep);
    EXPECT_FALSE(disabled->finished);
}

TEST(RoutineTest, RefusedOnAnInactiveScriptAndWaitsForAnotherRoutine) {
    engine::World world;
    auto& go = world.CreateGameObject("w");
    auto& w = go.AddComponent<Waiter>();
    go.SetActive(false);
    {
        engine::ScopedLogCapture log;
        EXPECT_TRUE(w.StartRoutine(w.WaitThenMark(0.1f)).IsNull());
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    }
    go.SetActive(true);
    engine::RoutineHandle first = w.StartRoutine(w.EveryFrame(2));
    auto& other = world.CreateGameObject("o").AddComponent<Waiter>();
    other.StartRoutine(other.AfterOther(first));
    for (int i = 0; i < 4; ++i) world.Step(kStep);
    EXPECT_EQ(other.resumedFrames, std::vector<uint64_t>{2});
}

}  // namespace
