/*
 * Pins down which script hooks a World runs, in what order, and whether they run inside the call
 * that caused them or in a later Step. Scripts append "tag.Hook" strings to the shared list
 * gCalls, and the tests compare whole lists, so a missing, extra or misplaced call fails alike.
 * The fixture empties the list before a test and gives it a new World. Within a test the list
 * keeps growing until it is cleared by hand, so an expected list covers everything since the last
 * clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

std::vector<std::string> gCalls;

class Recorder : public engine::Behaviour {
public:
    std::string tag = "r";
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

// On an active object the first two hooks have already run inside AddComponent, so they log "r";
// on an inactive one they run later and log the given tag.
Recorder& AddRecorder(engine::GameObject& go, const std::string& tag) {
    auto& r = go.AddComponent<Recorder>();
    r.tag = tag;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    engine::World world;
};

TEST_F(LifecycleTest, FullLifeOfAScriptInOrder) {
    auto& go = world.CreateGameObject("a");
    // Awake and OnEnable of a component added to an active object run at once; the tag is set
    // after, so they carry the default tag.
    AddRecorder(go, "a");
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    world.Destroy(go);
    // Destroy does not end the script at once: this third Step still runs Update and LateUpdate,
    // then OnDisable and OnDestroy.
    world.Step(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start", "a.Update",
                                                "a.LateUpdate", "a.Update", "a.LateUpdate", "a.Update",
                                                "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnALaterFrame) {
    auto& go = world.CreateGameObject("a");
    go.SetActive(false);
    AddRecorder(go, "a");
    world.Step(0.1f);
    EXPECT_TRUE(gCalls.empty());

    go.SetActive(true);
    // No Step lies between the activation and this check, so both hooks ran inside SetActive;
    // Start waits for the next Step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    world.Step(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));

    gCalls.clear();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));  // no second Awake
}

class Spawner : public engine::Behaviour {
public:
    void Update() override {
        // Without this guard the second Step would create another child, whose Awake and OnEnable
        // would then turn up in the log.
        if (spawned) return;
        spawned = true;
        auto& go = world().CreateGameObject("child");
        AddRecorder(go, "child");
        gCalls.push_back("spawned");
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
    world.CreateGameObject("spawner").AddComponent<Spawner>();
    world.Step(0.1f);
    // The child's Awake and OnEnable run inside the spawner's Update, hence before "spawned". Its
    // Start, Update and LateUpdate are all left to the next Step, so it does not join this frame
    // halfway through.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawned"}));
    gCalls.clear();
    world.Step(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledScriptStillWakesButIsNotEnabledOrUpdated) {
    auto& go = world.CreateGameObject("a");
    go.SetActive(false);
    auto& r = AddRecorder(go, "a");
    r.SetEnabled(false);
    go.SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake"}));
    // The list was not cleared, so the expected one begins with the earlier Awake and also shows
    // that it ran only once.
    r.SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentIsNotActiveInHierarchy) {
    auto& parent = world.CreateGameObject("p");
    auto& child = world.CreateGameObject("c", &parent);
    AddRecorder(child, "c");
    gCalls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    gCalls.clear();
    // The child's own flag stayed true throughout, so leaving the inactive parent makes it active
    // again: OnEnable, with no second Awake.
    child.SetParent(nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable"}));
}

// Switches itself or its object off (and maybe on again) in Awake.
class AwakeSwitcher : public Recorder {
public:
    enum class Mode { DeactivateObject, DisableSelf, DisableAndEnableSelf, DeactivateAndReactivate };
    // Static because Awake can run inside AddComponent, before the caller holds the script; set it
    // before adding one.
    static inline Mode mode = Mode::DisableSelf;
    void Awake() override {
        Recorder::Awake();
        switch (mode) {
            case Mode::DeactivateObject:
                gameObject().SetActive(false);
                break;
            case Mode::DisableSelf:
                SetEnabled(false);
                break;
            case Mode::DisableAndEnableSelf:
                SetEnabled(false);
                SetEnabled(true);
                break;
            case Mode::DeactivateAndReactivate:
                gameObject().SetActive(false);
                gameObject().SetActive(true);
                break;
        }
    }
};

TEST_F(LifecycleTest, ScriptSwitchedOffInItsAwakeIsNeitherEnabledNorStartedOnAnyPath) {
    using Mode = AwakeSwitcher::Mode;
    // Three ways to reach Awake: inside AddComponent, inside SetActive(true) and inside
    // EndConstruction.
    enum class Path { AddedToActiveObject, ObjectActivated, TreeBuilt };
    for (Path path : {Path::AddedToActiveObject, Path::ObjectActivated, Path::TreeBuilt}) {
        for (Mode mode : {Mode::DeactivateObject, Mode::DisableSelf}) {
            SCOPED_TRACE(testing::Message()
                         << "path " << static_cast<int>(path) << " mode " << static_cast<int>(mode));
            // SetUp runs once for all six rounds, so each round clears the log itself.
            gCalls.clear();
            AwakeSwitcher::mode = mode;
            auto& go = world.CreateGameObject("a");
            if (path == Path::ObjectActivated) go.SetActive(false);
            if (path == Path::TreeBuilt) world.BeginConstruction(go);
            auto& s = go.AddComponent<AwakeSwitcher>();
            // In mode DeactivateObject, Awake calls SetActive(false) while this SetActive(true) is
            // still running, and the inner call has to win.
            if (path == Path::ObjectActivated) go.SetActive(true);
            if (path == Path::TreeBuilt) world.EndConstruction(go);
            world.Step(0.1f);
            EXPECT_EQ(gCalls, std::vector<std::string>{"r.Awake"});
            EXPECT_FALSE(s.isActiveAndEnabled());

            // Switched on again later, it gets OnEnable and Start, but no second Awake.
            gCalls.clear();
            if (mode == Mode::DeactivateObject) {
                go.SetActive(true);
            } else {
                s.SetEnabled(true);
            }
            world.Step(0.1f);
            EXPECT_EQ(gCalls,
                      (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
            // A script left alive would add its Update and LateUpdate to the next round's log.
            world.DestroyImmediate(go);
        }
    }
}

TEST_F(LifecycleTest, ScriptSwitchedOffAndOnAgainInItsAwakeIsEnabledOnceAfterAwake) {
    using Mode = AwakeSwitcher::Mode;
    for (Mode mode : {Mode::DisableAndEnableSelf, Mode::DeactivateAndReactivate}) {
        gCalls.clear();
        AwakeSwitcher::mode = mode;
        auto& go = world.CreateGameObject("a");
        auto& s = go.AddComponent<AwakeSwitcher>();
        EXPECT_TRUE(s.isActiveAndEnabled());
        world.Step(0.1f);
        // One OnEnable and no OnDisable: switching off and on inside Awake leaves no trace of its
        // own in the log.
        EXPECT_EQ(gCalls,
                  (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
        world.DestroyImmediate(go);
    }
}

}  // namespace
