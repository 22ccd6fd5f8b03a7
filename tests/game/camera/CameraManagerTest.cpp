/*
 * Checks how the camera manager shows targets through temporary cameras made from a template,
 * queues visits one after another, runs their actions and falls back to the default camera. The
 * fixture builds the manager with a brain, a default camera and two shops to visit. Tests call
 * Initialize before asking for a view, then step the world, because visits advance with world
 * time. VisitLog is the probe: its methods are bound as visit actions and record when they ran and
 * which target was in view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/vcam/VcamTypes.h"
#include "game/camera/CameraManager.h"

using engine::GameObject;
using engine::VirtualCamera;
using game::CameraManager;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Notes the time and the shown camera whenever a visit's action runs.
struct VisitLog {
    struct Entry {
        std::string name;
        double time;
        GameObject* followed;
    };
    std::vector<Entry> entries;
    // Both pointers must be set before an action runs, since Record uses them unchecked.
    engine::World* world = nullptr;
    CameraManager* manager = nullptr;
    void Record(const std::string& name) {
        VirtualCamera* shown = manager->ActiveVirtualCamera();
        // The followed object identifies the visit, because each visit's camera is a fresh copy
        // that a test cannot know beforehand.
        entries.push_back({name, world->Time(), shown ? shown->Follow() : nullptr});
    }
    void First() { Record("first"); }
    void Second() { Record("second"); }
};

struct CameraManagerFixture : ::testing::Test {
    engine::World world;
    engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
    // Members are initialised in declaration order, so the world must come before the root, and
    // the root before the cameras placed below it.
    GameObject& root = world.CreateGameObject("CameraManager");
    CameraManager& manager = root.AddComponent<CameraManager>();
    GameObject& mainCamera = world.CreateGameObject("Main Camera", &root);
    engine::CameraBrain& brain = mainCamera.AddComponent<engine::CameraBrain>();
    VirtualCamera& defaultCamera =
        world.CreateGameObject("Dolly Camera", &root).AddComponent<VirtualCamera>();
    GameObject& shopA = world.CreateGameObject("Shop A");
    GameObject& shopB = world.CreateGameObject("Shop B");

    CameraManagerFixture() {
        engine::RegisterVcamTypes();
        manager.defaultVirtualCamera = &defaultCamera;
        manager.targetedVirtualCamera = library.LoadTemplate("camera/TargetedCamera.json");
        shopA.transform().SetPosition({-4, 0, 2});
        shopB.transform().SetPosition({4, 4, 2});
    }
    void RunFor(float seconds) {
        // The slack keeps rounding in the summed frames from adding a step: one second gives 60
        // steps, not 61.
        for (float t = 0; t < seconds - 1e-4f; t += Frame) world.Step(Frame);
    }
};

}  // namespace

TEST_F(CameraManagerFixture, InitializeFindsTheBrainAndStartsOnTheDefaultCamera) {
    EXPECT_EQ(manager.Initialize(), &manager);
    EXPECT_EQ(manager.mainCameraBrain.Get(), &brain);
    EXPECT_EQ(manager.ActiveVirtualCamera(), &defaultCamera);
    EXPECT_FALSE(manager.IsPlayerTargeted());

    world.DestroyImmediate(mainCamera);
    // True goes together with no brain being left here, so it must not be read as "found".
    EXPECT_TRUE(manager.CheckForCameraBrain());
    EXPECT_EQ(manager.mainCameraBrain.Get(), nullptr);
}

TEST_F(CameraManagerFixture, QueuedVisitsRunOneAfterAnotherAndReturnToTheDefault) {
    manager.Initialize();
    world.Step(Frame);
    VisitLog log;
    log.world = &world;
    log.manager = &manager;
    engine::Action<> first;
    first.Add(&log, &VisitLog::First);
    engine::Action<> second;
    second.Add(&log, &VisitLog::Second);

    double start = world.Time();
    // The last argument is the wait after the action. The first action runs at about 1.0 seconds
    // and its visit ends at 1.5; the second runs at 2.5 and ends at 2.8, within the 3 seconds
    // simulated below.
    manager.AddCameraTarget(&shopA, first, 0.5f);
    manager.AddCameraTarget(&shopB, second, 0.3f);
    EXPECT_TRUE(manager.IsShowingTransition());
    // The first visit starts at once and leaves the queue, so only the second is waiting.
    EXPECT_EQ(manager.QueuedTransitionCount(), 1u);
    EXPECT_EQ(manager.ActiveVirtualCamera()->Follow(), &shopA);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), manager.ActiveVirtualCamera());

    RunFor(3.0f);
    ASSERT_EQ(log.entries.size(), 2u);
    // Each action runs once its camera has been shown for the transition time; the second
    // visit starts only after the first one's delay.
    EXPECT_EQ(log.entries[0].name, "first");
    EXPECT_NEAR(log.entries[0].time - start, 1.0, 2 * Frame);
    EXPECT_EQ(log.entries[0].followed, &shopA);
    EXPECT_EQ(log.entries[1].name, "second");
    EXPECT_NEAR(log.entries[1].time - start, 1.0 + 0.5 + 1.0, 2 * Frame);
    EXPECT_EQ(log.entries[1].followed, &shopB);

    EXPECT_FALSE(manager.IsShowingTransition());
    EXPECT_EQ(manager.ActiveVirtualCamera(), &defaultCamera);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &defaultCamera);
    // The visit copies are gone shortly after their visits.
    RunFor(1.2f);
    // Copies are parented to the root, so a single camera below it means only the default is left.
    EXPECT_EQ(root.GetComponentsInChildren<VirtualCamera>(true).size(), 1u);
}

TEST_F(CameraManagerFixture, ActivatingNoCameraTurnsTheActiveOneOffAndShowsTheDefault) {
    manager.Initialize();
    VirtualCamera& other = world.CreateGameObject("Other", &root).AddComponent<VirtualCamera>();
    other.gameObject().SetActive(false);
    // The camera's object starts inactive, so activating it has to switch the object on as well as
    // make it the current view.
    manager.ActivateVirtualCamera(&other);
    EXPECT_TRUE(other.gameObject().ActiveSelf());
    EXPECT_EQ(manager.ActiveVirtualCamera(), &other);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &other);

    manager.ActivateVirtualCamera(nullptr);
    EXPECT_FALSE(other.gameObject().ActiveSelf());
    EXPECT_EQ(manager.ActiveVirtualCamera(), &defaultCamera);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &defaultCamera);
}

TEST_F(CameraManagerFixture, RemoveCameraTargetEndsOnlyTheViewOfThatTarget) {
    manager.Initialize();
    manager.SetCameraTarget(&shopA);
    VirtualCamera* copy = manager.ActiveVirtualCamera();
    ASSERT_NE(copy, &defaultCamera);
    EXPECT_EQ(copy->LookAt(), &shopA);
    EXPECT_EQ(copy->gameObject().Parent(), &root);

    // Removing a target that is not in view must leave the current view alone.
    manager.RemoveCameraTarget(&shopB);
    EXPECT_EQ(manager.ActiveVirtualCamera(), copy);

    // Unlike the raw pointer, the handle can still be tested after the copy is destroyed. The copy
    // outlives its view by more than 1.0 but less than about 1.2 seconds.
    engine::Handle<VirtualCamera> copyHandle = copy;
    manager.RemoveCameraTarget(&shopA);
    EXPECT_EQ(manager.ActiveVirtualCamera(), &defaultCamera);
    RunFor(1.0f);
    EXPECT_TRUE(copyHandle);
    RunFor(0.2f);
    EXPECT_FALSE(copyHandle);
}

// Without a template there is no camera to show, so one error is logged and the default stays. The
// action must still run, or whatever waits for it would never continue.
TEST_F(CameraManagerFixture, AVisitWithoutTheCameraTemplateStillRunsItsAction) {
    manager.targetedVirtualCamera = nullptr;
    manager.Initialize();
    VisitLog log;
    log.world = &world;
    log.manager = &manager;
    engine::Action<> action;
    action.Add(&log, &VisitLog::First);
    engine::ScopedLogCapture capture;
    manager.AddCameraTarget(&shopA, action, 0.0f);
    EXPECT_EQ(capture->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(manager.ActiveVirtualCamera(), &defaultCamera);
    RunFor(1.1f);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_FALSE(manager.IsShowingTransition());
}

TEST_F(CameraManagerFixture, DisablingTheManagerDropsTheRunningVisitSoTheQueueRunsLater) {
    manager.Initialize();
    manager.AddCameraTarget(&shopA, {}, 0.0f);
    root.SetActive(false);
    EXPECT_FALSE(manager.IsShowingTransition());
    root.SetActive(true);
    // Had the dropped visit still counted as running, this one would wait in the queue and shop B
    // would not be in view immediately.
    manager.AddCameraTarget(&shopB, {}, 0.0f);
    EXPECT_TRUE(manager.IsShowingTransition());
    EXPECT_EQ(manager.ActiveVirtualCamera()->Follow(), &shopB);
}
