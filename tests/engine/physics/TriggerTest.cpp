/*
 * Checks when a physics step reports trigger entries, and how a body moves under gravity. The
 * trigger tests build a scene with a box zone and a small sphere, set the sphere's x directly, run
 * one world step and read from the logs who came in. The sphere starts without a Rigidbody, so a
 * test that wants contacts adds one first.
 */
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {
namespace {

struct ContactLog : Behaviour {
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().Name()); }
};

// Members initialise in declaration order, so world must stay first and each object must precede
// the log added to it.
struct TriggerScene {
    World world;
    BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2});
    ContactLog& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    GameObject& mover = Place(world, "mover", {-5, 0, 0});
    ContactLog& moverLog = mover.AddComponent<ContactLog>();

    TriggerScene() {
        zone.isTrigger = true;
        mover.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    void StepAt(float x) {
        mover.transform().SetPosition({x, 0, 0});
        world.Step(1.0f / 60);
    }
};

TEST(Trigger, KinematicBodyEntersOncePerEntry) {
    TriggerScene s;
    s.mover.AddComponent<Rigidbody>().isKinematic = true;
    // The zone reaches 1 from the origin and the sphere's radius is 0.25, so they meet within
    // 1.25: -1.3 is outside, -1.2 is the first entry. Going out to 3 ends that contact and 0.9
    // makes the second; staying at 0.9 adds none.
    const float path[] = {-3, -1.3f, -1.2f, 0, 0.5f, 3, 0.9f, 0.9f};
    const size_t expected[] = {0, 0, 1, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < std::size(path); ++i) {
        s.StepAt(path[i]);
        EXPECT_EQ(s.zoneLog.entered.size(), expected[i]) << "at x " << path[i];
    }
    EXPECT_EQ(s.zoneLog.entered, (std::vector<std::string>{"mover", "mover"}));
    EXPECT_EQ(s.moverLog.entered, (std::vector<std::string>{"zone", "zone"}))
        << "the body's side hears it too";
    EXPECT_EQ(s.mover.transform().Position().x, 0.9f) << "a kinematic body does not fall";
}

TEST(Trigger, NeedsABodyAndAnEnabledPair) {
    {
        TriggerScene s;
        s.StepAt(0);
        EXPECT_TRUE(s.zoneLog.entered.empty()) << "two colliders without a body make no contact";
    }
    {
        TriggerScene s;
        s.mover.AddComponent<Rigidbody>().isKinematic = true;
        s.zone.SetEnabled(false);
        s.StepAt(0);
        EXPECT_TRUE(s.zoneLog.entered.empty());
        s.zone.SetEnabled(true);
        // The mover was inside before and still is, so only the enabling can cause this entry.
        s.StepAt(0.1f);
        EXPECT_EQ(s.zoneLog.entered.size(), 1u) << "re-enabling while inside is a new entry";
    }
    {
        TriggerScene s;
        s.mover.AddComponent<Rigidbody>().isKinematic = true;
        s.zone.isTrigger = false;
        s.StepAt(0);
        EXPECT_TRUE(s.zoneLog.entered.empty()) << "solid against solid reports nothing";
    }
}

struct SelfDestroyer : Behaviour {
    void OnTriggerEnter(Collider& other) override { world().DestroyImmediate(other.gameObject()); }
};

TEST(Trigger, CallbackMayDestroyTheOtherSide) {
    TriggerScene s;
    s.mover.AddComponent<Rigidbody>().isKinematic = true;
    s.zone.gameObject().AddComponent<SelfDestroyer>();
    s.StepAt(0);
    EXPECT_EQ(s.zoneLog.entered.size(), 1u);
    // The mover is gone by now, so it is looked up by name and s.mover must not be used.
    EXPECT_EQ(s.world.FindGameObject("mover"), nullptr);
    // One more step must cope with a contact whose other side no longer exists.
    s.world.Step(1.0f / 60);
}

TEST(Rigidbody, DynamicBodyFallsFreely) {
    World world;
    GameObject& coin = Place(world, "coin", {0, 10, 0});
    auto& body = coin.AddComponent<Rigidbody>();
    body.velocity = {1, 0, 0};
    const float dt = 0.1f;
    // Ten steps of 0.1 make the sum 55, so y ends near 10 - 9.81 * 0.01 * 55 = 4.6.
    for (int i = 0; i < 10; ++i) world.Step(dt);
    // Semi-implicit Euler: after n steps y drops by g dt^2 n(n+1)/2.
    ExpectNear(coin.transform().Position(), {1.0f, 10.0f - 9.81f * dt * dt * 55.0f, 0});
    ExpectNear(body.velocity, {1, -9.81f, 0});

    body.useGravity = false;
    world.Step(dt);
    ExpectNear(body.velocity, {1, -9.81f, 0});
}

}  // namespace
}  // namespace physics_test
