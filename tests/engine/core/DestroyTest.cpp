/*
 * Objects are destroyed at once, at the end of a step or after a delay, and the tests watch this
 * through handles and a log written in OnDestroy. Handles are used because a reference to a
 * destroyed object may no longer be read, while a handle turns invalid and returns null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

class Probe : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    engine::Handle<engine::GameObject> destroyOnDestroy;
    // The name is read while the object can still be reached. The other object is only requested
    // for destruction, and a handle that is unset or expired is skipped.
    void OnDestroy() override {
        if (log) log->push_back(gameObject().Name());
        if (auto* other = destroyOnDestroy.Get()) world().Destroy(*other);
    }
};

TEST(DestroyTest, DeferredToTheFlushPointAndHandlesReadNullAfter) {
    engine::World world;
    auto& go = world.CreateGameObject("a");
    auto& probe = go.AddComponent<Probe>();
    engine::Handle<engine::GameObject> goHandle(go);
    engine::Handle<Probe> probeHandle(probe);

    world.Destroy(go);
    EXPECT_TRUE(goHandle.IsValid()) << "destroy waits for the end of the frame";
    world.Step(0.1f);
    EXPECT_FALSE(goHandle.IsValid());
    EXPECT_FALSE(probeHandle.IsValid());
    EXPECT_EQ(goHandle.Get(), nullptr);
}

TEST(DestroyTest, DestroyingAParentDestroysItsChildrenAndReusedSlotsStayNull) {
    engine::World world;
    auto& parent = world.CreateGameObject("p");
    auto& child = world.CreateGameObject("c", &parent);
    std::vector<std::string> log;
    child.AddComponent<Probe>().log = &log;
    engine::Handle<engine::GameObject> childHandle(child);

    world.DestroyImmediate(parent);
    EXPECT_FALSE(childHandle.IsValid());
    // The child's OnDestroy has run by the time DestroyImmediate on the parent returns.
    EXPECT_EQ(log, std::vector<std::string>{"c"});

    // A new object may take the freed slot; the old handle's generation keeps it null.
    world.CreateGameObject("new");
    world.CreateGameObject("new2");
    EXPECT_FALSE(childHandle.IsValid());
}

TEST(DestroyTest, DestroyRequestedFromOnDestroyRunsInTheSameFlush) {
    engine::World world;
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    std::vector<std::string> log;
    auto& pa = a.AddComponent<Probe>();
    pa.log = &log;
    pa.destroyOnDestroy = &b;
    b.AddComponent<Probe>().log = &log;
    engine::Handle<engine::GameObject> hb(b);
    world.Destroy(a);
    // One step is enough for both: a's OnDestroy asks for b during the flush, and the same flush
    // takes it up.
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(hb.IsValid());
}

class SelfDestroyer : public engine::Behaviour {
public:
    void Awake() override { world().DestroyImmediate(gameObject()); }
};

TEST(DestroyTest, DestroyImmediateOfItselfDuringAwakeIsSafe) {
    engine::World world;
    auto& go = world.CreateGameObject("s");
    engine::Handle<engine::GameObject> h(go);
    // Awake runs inside AddComponent, so the object is gone when the call returns. Neither the
    // returned reference nor go may be used after this.
    go.AddComponent<SelfDestroyer>();
    EXPECT_FALSE(h.IsValid());
    // A step afterwards would run into any entry still left for the destroyed script.
    world.Step(0.1f);
    EXPECT_TRUE(world.Roots().empty());
}

TEST(DestroyTest, DelayedDestroyWaitsForItsTime) {
    engine::World world;
    auto& go = world.CreateGameObject("d");
    engine::Handle<engine::GameObject> h(go);
    world.Destroy(go, 1.1f);
    // 65 steps are about 1.083 s, short of 1.1. Two more make about 1.117 s, which is past it.
    for (int i = 0; i < 65; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(h.IsValid());
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(h.IsValid());
}

}  // namespace
