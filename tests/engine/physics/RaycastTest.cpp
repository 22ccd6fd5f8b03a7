/*
 * Casts rays and spheres through scenes of colliders and checks which collider is hit, how far
 * away and with what normal. The first tests use a few shapes whose distances can be worked out by
 * hand; the last three fill a world with a seeded random crowd and compare the physics query with
 * a loop over every collider's own shape. Queries are static and read a snapshot of the colliders,
 * so tests that move things call World::Step or Physics::SyncTransforms, or turn on automatic
 * syncing, before they expect the new place.
 */
#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/core/Random.h"

namespace physics_test {
namespace {

// The far box is added first, so returning the first collider created would fail. The near box has
// its face at x = -1 and is hit after 9, which puts the start of AlongX at x = -10.
TEST(Raycast, HitsTheNearestColliderWithPointNormalAndDistance) {
    World world;
    AddBox(world, "far", {5, 0, 0});
    BoxCollider& nearBox = AddBox(world, "near", {0, 0, 0}, {2, 2, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ExpectNear(hit.point, {-1, 0, 0});
    ExpectNear(hit.normal, {-1, 0, 0});

    EXPECT_FALSE(Physics::Raycast(AlongX, hit, 8.5f)) << "the box begins beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast(Ray{{-10, 0, 0}, {-1, 0, 0}}, hit)) << "behind the origin";
}

// Both boxes lie on the ray, so the mask alone decides the result: with layer 3 masked out, the
// ray must pass through the near box and go on to the far one. A null expected name stands for a
// miss.
TEST(Raycast, LayerMaskFilters) {
    World world;
    AddBox(world, "near", {0, 0, 0}, {1, 1, 1}, 3);
    AddBox(world, "far", {5, 0, 0}, {1, 1, 1}, 8);
    struct Case {
        LayerMask mask;
        const char* expected;
    };
    const Case cases[] = {
        {LayerMask::Everything(), "near"},   {LayerMask::FromLayers({3, 8}), "near"},
        {LayerMask::FromLayers({8}), "far"}, {LayerMask::FromLayers({0, 1, 31}), nullptr},
        {LayerMask::Nothing(), nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast(AlongX, hit, Physics::Infinity, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(any) << c.mask.value;
        } else {
            ASSERT_TRUE(any) << c.mask.value;
            EXPECT_EQ(hit.collider->gameObject().Name(), c.expected) << c.mask.value;
        }
    }
}

// Each case takes the front box out of the scene in a different way and, where possible, brings it
// back. No step or sync comes in between, so switching a collider off or on has to reach the very
// next query.
TEST(Raycast, SkipsDisabledInactiveAndDestroyedColliders) {
    struct Case {
        const char* name;
        void (*hide)(World&, BoxCollider&);
        void (*show)(World&, BoxCollider&);
    };
    const Case cases[] = {
        {"disabled collider", [](World&, BoxCollider& c) { c.SetEnabled(false); },
         [](World&, BoxCollider& c) { c.SetEnabled(true); }},
        {"inactive object", [](World&, BoxCollider& c) { c.gameObject().SetActive(false); },
         [](World&, BoxCollider& c) { c.gameObject().SetActive(true); }},
        {"inactive parent",
         [](World& w, BoxCollider& c) {
             GameObject& parent = w.CreateGameObject("parent");
             c.gameObject().SetParent(&parent);
             // The box itself stays active; it has to vanish because of its parent's state.
             parent.SetActive(false);
         },
         [](World&, BoxCollider& c) { c.gameObject().Parent()->SetActive(true); }},
        {"destroyed object", [](World& w, BoxCollider& c) { w.DestroyImmediate(c.gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        World world;
        BoxCollider& hidden = AddBox(world, "hidden", {0, 0, 0});
        BoxCollider& behind = AddBox(world, "behind", {5, 0, 0});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(AlongX, hit));
        ASSERT_EQ(hit.collider, &hidden) << c.name;

        c.hide(world, hidden);
        ASSERT_TRUE(Physics::Raycast(AlongX, hit)) << c.name;
        EXPECT_EQ(hit.collider, &behind) << c.name;

        // A destroyed object has no way back, and its reference must not be used again.
        if (c.show) {
            c.show(world, hidden);
            ASSERT_TRUE(Physics::Raycast(AlongX, hit)) << c.name;
            EXPECT_EQ(hit.collider, &hidden) << c.name << " again";
        }
    }
}

TEST(Raycast, RotatedAndScaledBoxes) {
    World world;
    // A unit box stretched to 4 along its x and turned 90 degrees about y: it spans z -2..2.
    BoxCollider& turned = AddBox(world, "turned", {0, 0, 0});
    turned.transform().SetLocalScale({4, 1, 1});
    turned.transform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    // At z = 1.5 the ray misses the unturned box, whose z range is -0.5 to 0.5, and meets the
    // turned one at x = -0.5 after 9.5. At z = 2.1 it passes just beyond the end at 2.
    ASSERT_TRUE(Physics::Raycast(Ray{{-10, 0, 1.5f}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider, &turned);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0});
    EXPECT_FALSE(Physics::Raycast(Ray{{-10, 0, 2.1f}, {1, 0, 0}}, hit));

    // Turned 45 degrees about z, a ray straight down meets the top corner.
    World tilted;
    // Half the diagonal of a 2 by 2 square is sqrt(2), so the top corner is at y = 1.414. At x =
    // 0.5 the sloping side is at 1.414 - 0.5 = 0.914, and the ray from y = 10 travels 9.086. The
    // normal points equally along x and y.
    BoxCollider& diamond = AddBox(tilted, "diamond", {0, 0, 0}, {2, 2, 2});
    diamond.transform().SetEulerAngles({0, 0, 45});
    ASSERT_TRUE(Physics::Raycast(Ray{{0.5f, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 10.0f - (std::sqrt(2.0f) - 0.5f), 1e-4f);
    ExpectNear(hit.normal, {std::sqrt(0.5f), std::sqrt(0.5f), 0});

    // A parent's scale and an offset centre reach the child's collider.
    World nested;
    GameObject& parent = nested.CreateGameObject("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = nested.CreateGameObject("child", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.SetCenter({0, 1, 0});
    // The child's x of 1 becomes 2 and the centre's y of 1 becomes 2 under the parent's scale, and
    // the unit box grows to 2.
    ASSERT_TRUE(Physics::Raycast(Ray{{-10, 2, 0}, {1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 11.0f, 1e-4f) << "world box spans x 1..3, y 1..3";
    // The diamond in the older world lies across this line at y = 0.9, so the miss also shows that
    // queries answer for the newest world alone.
    EXPECT_FALSE(Physics::Raycast(Ray{{-10, 0.9f, 0}, {1, 0, 0}}, hit));
}

// Tests round shapes where the ray meets them off centre, since there the distance and the normal
// depend on the curve.
TEST(Raycast, SpheresAndCapsules) {
    World world;
    GameObject& ball = Place(world, "ball", {0, 0, 0});
    ball.transform().SetLocalScale({1, 3, 1});  // the largest scale sizes the sphere
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    GameObject& pill = Place(world, "pill", {0, 0, 10});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);
    capsule.SetDirection(0);  // along x: segment from x -1 to 1

    struct Case {
        Ray ray;
        const char* name;
        float distance;
        Vector3 normal;
    };
    // The ball's radius is 0.5 * 3 = 1.5. At y = 1.2 half the chord is sqrt(2.25 - 1.44) = 0.9, so
    // the hit comes after 9.1 with normal (0, 1.2, -0.9) / 1.5. On the pill, x = 0.7 meets the
    // straight part at height 0.5. At x = 1.3 the ray is 0.3 past the segment's end, where the cap
    // is sqrt(0.25 - 0.09) = 0.4 high. At x = 1.6 it is beyond the tip at 1.5.
    const Case cases[] = {
        {{{-10, 0, 0}, {1, 0, 0}}, "ball", 8.5f, {-1, 0, 0}},
        {{{0, 1.2f, -10}, {0, 0, 1}}, "ball", 10.0f - std::sqrt(2.25f - 1.44f), {0, 0.8f, -0.6f}},
        {{{-10, 0, 10}, {1, 0, 0}}, "pill", 8.5f, {-1, 0, 0}},
        {{{0.7f, 10, 10}, {0, -1, 0}}, "pill", 9.5f, {0, 1, 0}},
        {{{1.3f, 10, 10}, {0, -1, 0}}, "pill", 10.0f - 0.4f, {0.6f, 0.8f, 0}},
        {{{1.6f, 10, 10}, {0, -1, 0}}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast(c.ray, hit);
        if (!c.name) {
            EXPECT_FALSE(any);
            continue;
        }
        ASSERT_TRUE(any) << c.name;
        EXPECT_EQ(hit.collider->gameObject().Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        ExpectNear(hit.normal, c.normal);
    }
}

// A collider that holds the origin is skipped altogether: its far wall at x = 2 is not reported
// either, and the hit is the next box's face at x = 5.5.
TEST(Raycast, OriginInsideAColliderSeesOnlyWhatLiesBeyond) {
    World world;
    AddBox(world, "around", {0, 0, 0}, {4, 4, 4});
    BoxCollider& beyond = AddBox(world, "beyond", {6, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider, &beyond);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

TEST(Raycast, TriggersAreHitUnlessIgnored) {
    World world;
    BoxCollider& zone = AddBox(world, "zone", {0, 0, 0});
    zone.isTrigger = true;
    BoxCollider& wall = AddBox(world, "wall", {5, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &zone);
    // The filter given with the call makes the ray pass through the trigger to the wall behind it.
    ASSERT_TRUE(Physics::Raycast(AlongX, hit, 100, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &wall);

    // Changes the default for calls that name no trigger filter. An explicit Collide still wins
    // over it, as the last query shows.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_TRUE(
        Physics::Raycast(AlongX, hit, 100, LayerMask::Everything(), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, &zone);
}

// Uses three ways for a move to reach the queries: a step, an explicit sync, and automatic
// syncing. Moving the box to y = 5 takes it off the ray, so hit or miss tells which place the
// query saw.
TEST(Raycast, SeesMovesAfterAStepOrASync) {
    World world;
    BoxCollider& box = AddBox(world, "box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));

    box.transform().SetPosition({0, 5, 0});
    world.Step(1.0f / 60);
    EXPECT_FALSE(Physics::Raycast(AlongX, hit));

    box.transform().SetPosition({0, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast(AlongX, hit));

    // From here on the move needs neither a step nor a call to SyncTransforms.
    Physics::SetAutoSyncTransforms(true);
    box.transform().SetPosition({0, 5, 0});
    EXPECT_FALSE(Physics::Raycast(AlongX, hit));
}

// The snapshot recomputes only colliders that changed: each way a collider moves without its
// own position being set must still be seen at the next step (expected distance, or a miss).
TEST(Raycast, SeesChangesOfAncestorsParentsAndShapeValues) {
    using Change = std::function<void(GameObject & rig, GameObject & other, BoxCollider & box)>;
    struct Case {
        const char* name;
        Change change;
        float distance;  // negative: the ray misses
    };
    // The box starts at x = 3 with its face at 2.5, hit after 12.5. Scaling the rig by 2 puts the
    // centre at 6 and the face at 5, so 15. Turning it by 90 degrees about z swings the box up to
    // y = 3, off the ray. Re-parenting with false keeps the local position, so the box lands at
    // (3, 7, 0). A size of 3 moves the face to 1.5, so 11.5.
    const Case cases[] = {
        {"ancestor moved",
         [](GameObject& rig, GameObject&, BoxCollider&) {
             rig.transform().SetPosition({0, 5, 0});
         },
         -1},
        {"ancestor scaled",
         [](GameObject& rig, GameObject&, BoxCollider&) {
             rig.transform().SetLocalScale({2, 2, 2});
         },
         15},
        {"ancestor turned",
         [](GameObject& rig, GameObject&, BoxCollider&) {
             rig.transform().SetEulerAngles({0, 0, 90});
         },
         -1},
        {"re-parented in place",
         [](GameObject&, GameObject& other, BoxCollider& box) { box.gameObject().SetParent(&other, false); },
         -1},
        {"size",
         [](GameObject&, GameObject&, BoxCollider& box) {
             box.SetSize({3, 1, 1});
         },
         11.5f},
        {"center",
         [](GameObject&, GameObject&, BoxCollider& box) {
             box.SetCenter({0, 5, 0});
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& rig = world.CreateGameObject("rig");
        GameObject& other = Place(world, "other", {0, 7, 0});
        GameObject& holder = world.CreateGameObject("holder", &rig);
        holder.transform().SetLocalPosition({3, 0, 0});
        auto& box = holder.AddComponent<BoxCollider>();
        // Brings the box into the snapshot before the change, so the second step has an existing
        // entry to update and not a new one to add.
        world.Step(1.0f / 60);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(AlongX, hit));
        EXPECT_NEAR(hit.distance, 12.5f, 1e-4f);
        c.change(rig, other, box);
        world.Step(1.0f / 60);
        bool any = Physics::Raycast(AlongX, hit);
        // The two have to agree on hit or miss before the distance means anything.
        ASSERT_EQ(any, c.distance >= 0);
        if (any) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

// Of two colliders hit at the same distance the one enabled earlier wins, wherever the snapshot
// keeps them: switched off and on again, a collider counts as enabled anew and may take the
// place another one left.
TEST(Raycast, EqualHitsGoToTheColliderEnabledEarlier) {
    World world;
    BoxCollider& a = AddBox(world, "a", {0, 0, 0});
    BoxCollider& b = AddBox(world, "b", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &a);
    // Off and on again makes a the younger of the two, so the tie now goes to b.
    a.SetEnabled(false);
    world.Step(1.0f / 60);
    a.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &b);
    // With a crowd in the tree, the place b leaves is taken by c, enabled after a.
    for (int i = 0; i < 100; ++i) AddBox(world, "crowd" + std::to_string(i), {0, 5.0f + i, 0});
    // The crowd stands at y = 5 and higher, out of the ray's way; it is there to fill the tree.
    world.Step(1.0f / 60);
    b.SetEnabled(false);
    // This step lets b's place fall free before c arrives.
    world.Step(1.0f / 60);
    BoxCollider& c = AddBox(world, "c", {0, 0, 0});
    world.Step(1.0f / 60);
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    // Enabled order is now a, then c. If the tie went by place in the snapshot, c could win from
    // the spot that b left.
    EXPECT_EQ(hit.collider, &a);
    // Now b is the youngest and a is gone, so c, the oldest one left, wins.
    b.SetEnabled(true);
    a.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(AlongX, hit));
    EXPECT_EQ(hit.collider, &c);
}

// The broad phase must never lose the nearest hit: compare with testing every collider, while
// colliders move, vanish and come back over enough frames to go through refits and rebuilds.
TEST(Raycast, AgreesWithTestingEveryColliderInAMovingCrowd) {
    World world;
    Random::InitState(7);
    std::vector<Collider*> all;
    // Values in braces are evaluated from left to right, so a given seed yields the same points
    // everywhere the generator does.
    auto somewhere = [] {
        return Vector3{Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f),
                       Random::Range(-30.0f, 30.0f)};
    };
    for (int i = 0; i < 600; ++i) {
        GameObject& go = Place(world, "c" + std::to_string(i), somewhere());
        go.transform().SetEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0});
        // A third each of boxes, spheres and capsules, so that the three shapes go through the
        // same tree.
        if (i % 3 == 0) {
            auto& b = go.AddComponent<BoxCollider>();
            b.SetSize({Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f)});
            all.push_back(&b);
        } else if (i % 3 == 1) {
            auto& s = go.AddComponent<SphereCollider>();
            s.SetRadius(Random::Range(0.1f, 1.5f));
            all.push_back(&s);
        } else {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.SetRadius(Random::Range(0.1f, 0.8f));
            c.SetHeight(Random::Range(0.5f, 4.0f));
            all.push_back(&c);
        }
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 30; ++k) all[Random::Range(0, 600)]->transform().SetPosition(somewhere());
        // Even frames switch a random collider on and odd frames switch one off. Drawing one
        // already in that state changes nothing.
        all[Random::Range(0, 600)]->SetEnabled(frame % 2 == 0);
        world.Step(1.0f / 60);
        for (int r = 0; r < 30; ++r) {
            // Rays start at z = -45, in front of the whole crowd, whose centres stay within 30. No
            // ray can begin inside a collider, which the query would skip.
            Ray ray{{Random::Range(-40.0f, 40.0f), Random::Range(-40.0f, 40.0f), -45},
                    Vector3{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 1}.Normalized()};
            // Half the casts have radius 0, for which SphereCast has to behave like a plain ray.
            float radius = r % 2 == 0 ? 0.0f : 0.3f;
            // Infinity stands for no hit so far, and the comparison below relies on that to tell a
            // miss.
            float expected = Physics::Infinity;
            for (Collider* c : all) {
                float d;
                Vector3 n;
                // The shape is computed from the collider itself, past the snapshot and the tree.
                // Since && stops at the first false, d is read only after a successful Cast.
                if (c->isActiveAndEnabled() &&
                    c->ComputeWorldShape().Cast(ray.origin, ray.direction, radius, 200, d, n))
                    expected = std::min(expected, d);
            }
            RaycastHit hit;
            bool any = Physics::SphereCast(ray, radius, hit, 200);
            ASSERT_EQ(any, expected < Physics::Infinity) << "frame " << frame << " ray " << r;
            if (any) {
                // Compares distances and not colliders, so two colliders equally far away cannot
                // upset the test.
                EXPECT_NEAR(hit.distance, expected, 1e-4f) << "frame " << frame << " ray " << r;
            }
        }
    }
}

// Money comes and goes by the dozen: many colliders switched off and on in one frame take the
// places others left, some wait outside the tree, and some fly far from where they were, which
// makes the tree poor enough to be sorted anew. Every query must still find the nearest hit.
TEST(Raycast, AgreesWithTestingEveryColliderWhileManyComeAndGo) {
    World world;
    Random::InitState(3);
    std::vector<BoxCollider*> all;
    auto somewhere = [](float range) {
        return Vector3{Random::Range(-range, range), Random::Range(-range, range),
                       Random::Range(-range, range)};
    };
    for (int i = 0; i < 800; ++i)
        all.push_back(&AddBox(world, "m" + std::to_string(i), somewhere(20.0f), {0.5f, 0.1f, 0.3f}));
    for (int frame = 0; frame < 90; ++frame) {
        // Every tenth frame flips five times as many colliders, so that many places fall free and
        // are taken at once.
        const int churn = frame % 10 == 0 ? 60 : 12;
        for (int k = 0; k < churn; ++k) {
            BoxCollider* c = all[Random::Range(0, static_cast<int>(all.size()))];
            // Flips the state, so a collider drawn twice in one frame ends up as it was, but has
            // been switched off and on in between.
            c->SetEnabled(!c->enabled());
        }
        for (int k = 0; k < 20; ++k) {
            Transform& t = all[Random::Range(0, static_cast<int>(all.size()))]->transform();
            // The first 15 of every 30 frames nudge boxes by up to 0.3 along each axis; the other
            // 15 throw them anywhere within 30. The 90 frames go through this three times, so calm
            // and wild phases follow each other.
            t.SetPosition(frame % 30 < 15 ? t.Position() + somewhere(0.3f) : somewhere(30.0f));
        }
        world.Step(1.0f / 60);
        for (int r = 0; r < 25; ++r) {
            Ray ray{{Random::Range(-25.0f, 25.0f), Random::Range(-25.0f, 25.0f), -40},
                    Vector3{Random::Range(-0.4f, 0.4f), Random::Range(-0.4f, 0.4f), 1}.Normalized()};
            const float radius = r % 2 == 0 ? 0.0f : 0.2f;
            float expected = Physics::Infinity;
            for (BoxCollider* c : all) {
                float d;
                Vector3 n;
                if (c->isActiveAndEnabled() &&
                    c->ComputeWorldShape().Cast(ray.origin, ray.direction, radius, 200, d, n))
                    expected = std::min(expected, d);
            }
            RaycastHit hit;
            const bool any = Physics::SphereCast(ray, radius, hit, 200);
            ASSERT_EQ(any, expected < Physics::Infinity) << "frame " << frame << " ray " << r;
            if (any) {
                EXPECT_NEAR(hit.distance, expected, 1e-4f) << "frame " << frame << " ray " << r;
                // A place in the snapshot that still named a collider switched off would be caught
                // here, even if its distance happened to fit.
                EXPECT_TRUE(hit.collider->isActiveAndEnabled());
            }
        }
    }
}

// Colliders are told of moves instead of being checked every frame: in a tree of objects whose
// parts are moved, turned, scaled, re-parented, switched off and on, and read in between (which
// decides how far a move's notice travels), every query must still agree with every collider's
// shape worked out afresh, also for a query after a move in the same frame and SyncTransforms.
TEST(Raycast, AgreesWithTestingEveryColliderAsTheTreeAboveThemChanges) {
    World world;
    Random::InitState(11);
    std::vector<GameObject*> objects;
    std::vector<Collider*> all;
    auto somewhere = [](float range) {
        return Vector3{Random::Range(-range, range), Random::Range(-range, range),
                       Random::Range(-range, range)};
    };
    for (int i = 0; i < 240; ++i) {
        // The first 12 objects are roots. The others pick a parent among the objects made before
        // them, so the start is a set of trees without loops, several levels deep where the draw
        // allows.
        GameObject* parent = i < 12 ? nullptr : objects[Random::Range(0, static_cast<int>(objects.size()))];
        GameObject& go = world.CreateGameObject("o" + std::to_string(i), parent);
        go.transform().SetLocalPosition(somewhere(parent ? 4.0f : 25.0f));
        objects.push_back(&go);
        // Even objects carry no collider. Moves of such bare objects must still reach the
        // colliders below them.
        if (i % 2 == 0) continue;
        if (i % 4 == 1) {
            auto& b = go.AddComponent<BoxCollider>();
            b.SetSize({Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f)});
            all.push_back(&b);
        } else {
            auto& s = go.AddComponent<SphereCollider>();
            s.SetRadius(Random::Range(0.2f, 1.2f));
            all.push_back(&s);
        }
    }
    auto any = [&] { return objects[Random::Range(0, static_cast<int>(objects.size()))]; };
    // Compares 20 rays with the loop over all colliders. It is called both before and after a
    // step, and the frame number in its messages helps to find the failing round.
    auto check = [&](int frame) {
        for (int r = 0; r < 20; ++r) {
            Ray ray{{Random::Range(-35.0f, 35.0f), Random::Range(-35.0f, 35.0f), -45},
                    Vector3{Random::Range(-0.4f, 0.4f), Random::Range(-0.4f, 0.4f), 1}.Normalized()};
            float expected = Physics::Infinity;
            for (Collider* c : all) {
                float d;
                Vector3 n;
                if (c->isActiveAndEnabled() &&
                    c->ComputeWorldShape().Cast(ray.origin, ray.direction, 0, 200, d, n))
                    expected = std::min(expected, d);
            }
            RaycastHit hit;
            bool found = Physics::Raycast(ray, hit, 200);
            ASSERT_EQ(found, expected < Physics::Infinity) << "frame " << frame << " ray " << r;
            if (found) {
                EXPECT_NEAR(hit.distance, expected, 1e-4f) << "frame " << frame << " ray " << r;
            }
        }
    };
    for (int frame = 0; frame < 60; ++frame) {
        // Twelve random actions in a row may hit the same branch several times, so a second change
        // can arrive before the first has been taken up.
        for (int k = 0; k < 12; ++k) {
            GameObject* go = any();
            switch (Random::Range(0, 8)) {
                case 0:
                    go->transform().SetLocalPosition(go->transform().LocalPosition() + somewhere(1.5f));
                    break;
                case 1:
                    go->transform().SetEulerAngles(somewhere(180.0f));
                    break;
                case 2:
                    // Sets the scale instead of multiplying it, so a single object stays between
                    // 0.5 and 1.5 however often it is drawn.
                    go->transform().SetLocalScale(Vector3::One() * Random::Range(0.5f, 1.5f));
                    break;
                case 3: {
                    GameObject* parent = any();
                    // An object below go cannot become its parent, as that would close a loop; go
                    // is made a root in that case. The last argument is drawn at random, so both
                    // ways of treating the position on re-parenting are used.
                    go->SetParent(parent->IsChildOf(*go) ? nullptr : parent, Random::Range(0, 2) == 0);
                    break;
                }
                case 4:
                    go->SetActive(!go->ActiveSelf());
                    break;
                // This and the next two cases change nothing and drop the value; they are here for
                // the effect of reading between the changes.
                case 5:
                    (void)go->transform().Position();
                    break;
                case 6:
                    (void)go->transform().Rotation();
                    break;
                default:
                    (void)go->transform().WorldChangeStamp();
                    break;
            }
        }
        // Every third frame also casts its rays before the step, straight after the changes. One
        // more move and a sync follow, so the step in these frames comes after a sync and not
        // directly after the changes.
        if (frame % 3 == 0) {
            check(frame);
            any()->transform().SetPosition(somewhere(25.0f));
            Physics::SyncTransforms();
        }
        world.Step(1.0f / 60);
        check(frame);
    }
}

}  // namespace
}  // namespace physics_test
