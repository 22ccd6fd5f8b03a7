/*
 * Checks how routines, the coroutines a script starts, wait, resume and end as World::Step drives
 * the frames. The scripts below record the frame number at which a wait ended, so a test can
 * compare the resumed frames with a count worked out from the step length. Other cases end a
 * routine through its handle, its script or its object, and then step past the time it would have
 * finished. The last ones cover a start before the script's own Awake, refused starts, and handles
 * kept after their routine has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Its coroutines write their progress into public fields. The tests read those fields between
// steps, so they see what has run without asking the scheduler.
class Waiter : public engine::Behaviour {
public:
    std::vector<uint64_t> resumedFrames;
    bool ranFirstStep = false;
    bool finished = false;

    // The first flag is set before the wait and the second after it, which tells a routine that
    // has not begun from one still waiting.
    engine::Routine WaitThenMark(float seconds) {
        ranFirstStep = true;
        co_await engine::WaitForSeconds{seconds};
        resumedFrames.push_back(world().FrameCount());
        finished = true;
    }
    // Suspends before it records, so the frame in which it starts is not in the list. A count of
    // zero ends without waiting at all.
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

// At this step a wait of s seconds spans s * 60 frames: 0.1 s is 6 frames and 0.8 s is 48.
constexpr float kStep = 1.0f / 60;

TEST(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesOnTheFirstFrameAtOrPastTheTime) {
    engine::World world;
    auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitThenMark(0.8f));
    EXPECT_TRUE(w.ranFirstStep);
    // 47 steps make about 0.783 s, just short of the wait; the next one brings the time to 0.8 s
    // and frame 48.
    for (int i = 0; i < 47; ++i) world.Step(kStep);
    EXPECT_FALSE(w.finished);
    world.Step(kStep);
    ASSERT_TRUE(w.finished);
    EXPECT_EQ(w.resumedFrames, std::vector<uint64_t>{48});
    // The small allowance covers rounding, since 1/60 has no exact binary value and 48 steps need
    // not add up to exactly 0.8.
    EXPECT_GE(world.Time() + 1e-6, 0.8);
}

TEST(RoutineTest, NextFrameResumesOncePerFrameAndAWaitOfZeroStillYields) {
    engine::World world;
    auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.EveryFrame(3));
    EXPECT_TRUE(w.resumedFrames.empty());
    // Two more steps than the routine has waits, so a resume after its end would show up as a
    // fourth entry.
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
    // Gives back a pointer because the four scripts are needed side by side, one for each way of
    // ending.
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
    // A suspended routine is counted, so this proves that all four were waiting before any was
    // ended.
    EXPECT_EQ(world.Routines().Count(), 4u);

    stopped->StopRoutine(h);
    disabled->SetEnabled(false);
    deactivated->gameObject().SetActive(false);
    world.Destroy(destroyed->gameObject());
    // 20 steps are about 0.33 s, well past the 0.1 s wait, so a routine that survived would have
    // finished by now.
    for (int i = 0; i < 20; ++i) world.Step(kStep);

    // The destroyed script's flag is left unread, because its object may be gone after the steps;
    // the count of zero below covers that routine.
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
        // The capture lasts only for this block, so the error counted is the one from the refused
        // start.
        engine::ScopedLogCapture log;
        EXPECT_TRUE(w.StartRoutine(w.WaitThenMark(0.1f)).IsNull());
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    }
    go.SetActive(true);
    engine::RoutineHandle first = w.StartRoutine(w.EveryFrame(2));
    auto& other = world.CreateGameObject("o").AddComponent<Waiter>();
    other.StartRoutine(other.AfterOther(first));
    for (int i = 0; i < 4; ++i) world.Step(kStep);
    // The first routine resumes on frames 1 and 2 and ends on 2. The one waiting for it goes on
    // within that same frame, not on frame 3.
    EXPECT_EQ(other.resumedFrames, std::vector<uint64_t>{2});
}

// A manager whose routine is started by its owner's Awake, before the manager's own Awake.
class Manager : public Waiter {
public:
    // What the manager does to itself in its Awake, when the routine started by the owner is
    // already waiting.
    enum class InAwake { Nothing, DisableSelf, DeactivateObject };
    InAwake inAwake = InAwake::Nothing;
    bool awoke = false;
    void Awake() override {
        awoke = true;
        if (inAwake == InAwake::DisableSelf) SetEnabled(false);
        if (inAwake == InAwake::DeactivateObject) gameObject().SetActive(false);
    }
};

class Owner : public engine::Behaviour {
public:
    engine::Handle<Manager> manager;
    bool managerAwakeBefore = true;
    engine::RoutineHandle started;
    // Notes whether the manager had woken before starting the routine. Without that check the test
    // could pass in the ordinary order and prove nothing.
    void Awake() override {
        managerAwakeBefore = manager->awoke;
        started = manager->StartRoutine(manager->WaitThenMark(0.8f));
    }
};

TEST(RoutineTest, StartedBeforeTheScriptsOwnAwakeRunsAndStillEndsWithTheScript) {
    enum class Later { Nothing, Disable, Deactivate, Destroy };
    struct Case {
        Manager::InAwake inAwake;
        Later later;
        bool finishes;
    };
    const Case cases[] = {
        {Manager::InAwake::Nothing, Later::Nothing, true},
        {Manager::InAwake::DisableSelf, Later::Nothing, false},
        {Manager::InAwake::DeactivateObject, Later::Nothing, false},
        {Manager::InAwake::Nothing, Later::Disable, false},
        {Manager::InAwake::Nothing, Later::Deactivate, false},
        {Manager::InAwake::Nothing, Later::Destroy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in Awake " << static_cast<int>(c.inAwake) << ", later "
                                        << static_cast<int>(c.later));
        engine::World world;
        // Moves the start to frame 3, so the frame expected later, 51, differs from the bare
        // length of the wait, 48.
        for (int i = 0; i < 3; ++i) world.Step(kStep);
        // Built as the data loader does: the owner (the parent) wakes before the manager.
        auto& root = world.CreateGameObject("game");
        // Awake has to hold off until EndConstruction: the owner's dereferences its manager handle
        // and the manager's reads inAwake, and both are set after AddComponent.
        world.BeginConstruction(root);
        auto& owner = root.AddComponent<Owner>();
        auto& child = world.CreateGameObject("manager", &root);
        auto& manager = child.AddComponent<Manager>();
        manager.inAwake = c.inAwake;
        owner.manager = manager;
        world.EndConstruction(root);
        EXPECT_FALSE(owner.managerAwakeBefore);
        ASSERT_FALSE(owner.started.IsNull());
        EXPECT_TRUE(manager.ranFirstStep);

        // These steps lead from frame 3 to 13, so a later change strikes in the middle of the
        // wait. The 37 after it lead to frame 50, one short of the end.
        for (int i = 0; i < 10; ++i) world.Step(kStep);
        if (c.later == Later::Disable) manager.SetEnabled(false);
        if (c.later == Later::Deactivate) child.SetActive(false);
        if (c.later == Later::Destroy) world.DestroyImmediate(child);
        // Started on frame 3: the 0.8 s wait is over on frame 3 + 48.
        for (int i = 0; i < 37; ++i) world.Step(kStep);
        EXPECT_EQ(world.Routines().IsRunning(owner.started), c.finishes);
        world.Step(kStep);
        EXPECT_FALSE(world.Routines().IsRunning(owner.started));
        if (c.finishes) {
            EXPECT_EQ(manager.resumedFrames, std::vector<uint64_t>{51});
        }
        // After DestroyImmediate the manager reference must not be read.
        if (c.later != Later::Destroy) {
            EXPECT_EQ(manager.finished, c.finishes);
        }
        EXPECT_EQ(world.Routines().Count(), 0u);
    }
}

// The script is disabled while its object is still inactive, so by the time of the start it has
// not once been enabled on an active object.
TEST(RoutineTest, RefusedOnADisabledScriptEvenBeforeItsAwake) {
    engine::World world;
    auto& go = world.CreateGameObject("w");
    go.SetActive(false);
    auto& w = go.AddComponent<Waiter>();
    w.SetEnabled(false);
    go.SetActive(true);
    engine::ScopedLogCapture log;
    EXPECT_TRUE(w.StartRoutine(w.WaitThenMark(0.1f)).IsNull());
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

// Ended routines leave their places to the next ones: a handle to an ended routine never
// reaches the routine that took its place, and stopping it stops nothing.
TEST(RoutineTest, AHandleOfAnEndedRoutineNeverReachesTheOneStartedAfterIt) {
    engine::World world;
    auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
    std::vector<engine::RoutineHandle> ended;
    for (int round = 0; round < 5; ++round) {
        // With one wait apiece, these four end on the next step. Five rounds collect twenty
        // handles of ended routines before the last routine starts.
        for (int i = 0; i < 4; ++i) ended.push_back(w.StartRoutine(w.EveryFrame(1)));
        world.Step(kStep);
        world.Step(kStep);
    }
    const engine::RoutineHandle later = w.StartRoutine(w.WaitThenMark(0.5f));
    for (engine::RoutineHandle h : ended) {
        EXPECT_FALSE(world.Routines().IsRunning(h));
        w.StopRoutine(h);
    }
    EXPECT_TRUE(world.Routines().IsRunning(later));
    // Checked after the old handles were stopped: had one reached the new routine, the count would
    // be 0.
    EXPECT_EQ(world.Routines().Count(), 1u);
    // 0.5 s is 30 steps; the extra one leaves room for rounding.
    for (int i = 0; i < 31; ++i) world.Step(kStep);
    EXPECT_TRUE(w.finished);
}

}  // namespace
