/*
 * Tests transforms and the random source. For transforms the reference is a slow calculation that
 * multiplies the local matrices from the root down, against which the stored world values are
 * compared after moves, turns, scalings and re-parentings, first in a fixed list and then in a
 * long seeded mix. Further cases compare the combined position and rotation setter with the
 * separate ones, bit by bit, and read Euler angles back. The random tests cover repeatable seeds,
 * the bounds of ranges, vectors on and in the unit sphere, and the form of UUIDs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

// The margin is absolute and applies to each axis, which suits the small coordinates used here.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The objects from `g`'s root down to `g`.
std::vector<const engine::GameObject*> PathFromRoot(const engine::GameObject& g) {
    // Walks upwards but inserts at the front, so the root ends up first, the order in which both
    // matrices and rotations must be multiplied.
    std::vector<const engine::GameObject*> path;
    for (const engine::GameObject* p = &g; p; p = p->Parent()) path.insert(path.begin(), p);
    return path;
}

// `g`'s world matrix worked out afresh from the local values along its path.
engine::Matrix4 ChainOf(const engine::GameObject& g) {
    // Parents stand on the left of the product: a point is placed by the object's own matrix first
    // and by the root's last.
    engine::Matrix4 chain = engine::Matrix4::Identity();
    for (const engine::GameObject* p : PathFromRoot(g)) {
        const engine::Transform& t = p->transform();
        chain = chain * engine::Matrix4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    }
    return chain;
}

TEST(TransformTest, ParentPlacementComposesAndReparentingKeepsOrResetsTheWorldPlacement) {
    engine::World world;
    auto& parent = world.CreateGameObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateGameObject("c", &parent);
    // Scaled by 2 this is (0, 0, 2), the turn of 90 degrees about Y makes it (2, 0, 0), and the
    // parent's position brings it to (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.transform().Position(), {12, 0, 0});
    // Without keeping the world placement, the local (12, 0, 0) stays and is read under the
    // parent: scaled to (24, 0, 0), turned to (0, 0, -24), moved to (10, 0, -24).
    child.SetParent(&parent, false);
    ExpectNear(child.transform().LocalPosition(), {12, 0, 0});
    ExpectNear(child.transform().Position(), {10 + 0, 0, -24});
}

// World values are kept between reads: after each kind of change above a grandchild, what it
// reads must equal what the parent chain gives when worked out afresh.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    engine::World world;
    auto& root = world.CreateGameObject("root");
    auto& other = world.CreateGameObject("other");
    other.transform().SetLocalPosition({0, 5, 0});
    auto& middle = world.CreateGameObject("middle", &root);
    auto& leaf = world.CreateGameObject("leaf", &middle);
    leaf.transform().SetLocalPosition({1, 2, 3});
    leaf.transform().SetLocalRotation(engine::Quaternion::Euler(10, 20, 30));
    // Besides comparing, this reads the leaf's world values, so the next change finds them already
    // worked out and has to make them out of date.
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        const engine::Matrix4 chain = ChainOf(leaf);
        // Built from the local rotations and not taken from the matrix, because the uneven scale
        // of the middle object skews the matrix once the leaf is turned beneath it.
        engine::Quaternion rotation = engine::Quaternion::Identity();
        for (const engine::GameObject* g : PathFromRoot(leaf))
            rotation = (rotation * g->transform().LocalRotation()).Normalized();
        ExpectNear(leaf.transform().Position(), chain.MultiplyPoint3x4({0, 0, 0}));
        ExpectNear(leaf.transform().TransformPoint({1, 1, 1}), chain.MultiplyPoint3x4({1, 1, 1}));
        ExpectNear(leaf.transform().InverseTransformPoint(chain.MultiplyPoint3x4({1, 1, 1})), {1, 1, 1});
        EXPECT_LT(engine::Quaternion::Angle(leaf.transform().Rotation(), rotation), 0.01f);
    };
    expectFresh("first read");
    root.transform().SetPosition({4, 0, 0});
    expectFresh("root moved");
    root.transform().SetEulerAngles({0, 90, 0});
    expectFresh("root turned");
    middle.transform().SetLocalScale({2, 1, 1});
    expectFresh("middle scaled");
    // The leaf's world placement changes here though no local value in its chain was set; only the
    // chain itself is different.
    middle.SetParent(&other, false);
    expectFresh("middle re-parented in place");
    other.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    expectFresh("new ancestor turned");
    // Taken from the leaf while the setters below act on its parent's parent, so the stamp has to
    // reflect changes further up the chain.
    const uint64_t stamp = leaf.transform().WorldChangeStamp();
    other.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(leaf.transform().WorldChangeStamp(), stamp) << "setting the value held changes nothing";
    other.transform().SetLocalPosition({0, 6, 0});
    EXPECT_GT(leaf.transform().WorldChangeStamp(), stamp);
    expectFresh("new ancestor moved");
}

// Moving a parent stamps only the children read since its last stamp. Whatever mix of reads,
// moves and re-parentings comes first, every transform must read what its chain gives afresh.
TEST(TransformTest, KeptWorldValuesFollowMovesAboveThemWhateverWasReadBefore) {
    engine::World world;
    auto& root = world.CreateGameObject("root");
    auto& other = world.CreateGameObject("other");
    auto& parent = world.CreateGameObject("parent", &root);
    auto& a = world.CreateGameObject("a", &parent);
    auto& b = world.CreateGameObject("b", &parent);
    auto& leaf = world.CreateGameObject("leaf", &a);
    // The three levels under root let a move reach a, b and leaf through parent, while other gives
    // b a second place to hang.
    engine::GameObject* nodes[] = {&root, &other, &parent, &a, &b, &leaf};
    // A fixed seed makes the sequence the same on each run, so the step number in a failure's
    // trace leads back to the same state.
    engine::Random::InitState(7);
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        // The upper bound of an integer range is left out, so this yields indices 0 to 5 for the
        // six nodes, and the switch below gets 0 to 3.
        engine::GameObject& g = *nodes[engine::Random::Range(0, 6)];
        switch (engine::Random::Range(0, 4)) {
            case 0:
                g.transform().SetLocalPosition(engine::Random::InsideUnitSphere() * 10.0f);
                break;
            case 1:
                g.transform().SetLocalRotation(
                    engine::Quaternion::Euler(engine::Random::Range(0.0f, 360.0f), 0, 0));
                break;
            // The object drawn above is not used here. The random flag picks between keeping the
            // world placement and keeping the local one.
            case 2:
                // b moves between the parent and the other root; the rest keep their places.
                b.SetParent(b.Parent() == &parent ? &other : &parent, engine::Random::Value() < 0.5f);
                break;
            default:
                // This is a check and also a read: it settles which transforms count as read when
                // a later step moves something above them.
                ExpectNear(g.transform().TransformPoint({1, 1, 1}), ChainOf(g).MultiplyPoint3x4({1, 1, 1}));
                break;
        }
    }
}

// The pose of every walking customer's limbs is set through the combined setter: it must leave
// the very values (bit for bit, signed zeros too) and the same changed/unchanged stamp as the
// two setters one after the other.
TEST(TransformTest, PositionAndRotationSetTogetherLeaveWhatTheTwoSettersLeave) {
    using engine::Quaternion;
    using engine::Vector3;
    const Vector3 p{1, 2, 3};
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    struct Case {
        const char* name;
        Vector3 fromPosition;
        Quaternion fromRotation;
        Vector3 position;
        Quaternion rotation;
    };
    // The last two rows rest on -0.0 comparing equal to 0.0 while its bits differ, so a setter
    // that skips equal values could leave other bits than one that writes them. The row not of
    // unit length has a squared length of 0.36 + 2.56 = 2.92, which shows whether both ways treat
    // such a rotation alike.
    const Case cases[] = {
        {"both held", p, q, p, q},
        {"position only", p, q, {1, 2, 4}, q},
        {"rotation only", p, q, p, Quaternion::Euler(10, 20, 31)},
        {"both", p, q, {0, 0, 0}, Quaternion::Euler(0, 90, 0)},
        {"not of unit length", p, q, p, {0.0f, 0.6f, 0.0f, 1.6f}},
        {"equal but for the sign of a zero", {0, 2, 3}, {}, {-0.0f, 2, 3}, {-0.0f, 0.0f, -0.0f, 1.0f}},
        {"position moved, rotation equal but for a zero",
         {0, 2, 3},
         {},
         {1, 2, 3},
         {-0.0f, 0.0f, 0.0f, 1.0f}},
    };
    // Compares raw bytes, since == on floats would let a lost sign of zero pass.
    auto bits = [](const auto& v) {
        std::vector<unsigned char> b(sizeof v);
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Transform& apart = world.CreateGameObject("apart").transform();
        engine::Transform& together = world.CreateGameObject("together").transform();
        for (engine::Transform* t : {&apart, &together}) {
            t->SetLocalPosition(c.fromPosition);
            t->SetLocalRotation(c.fromRotation);
        }
        // Read after both objects have been put in the starting pose, so that setup does not count
        // as a change.
        const uint64_t apartStamp = apart.WorldChangeStamp();
        const uint64_t togetherStamp = together.WorldChangeStamp();
        apart.SetLocalPosition(c.position);
        apart.SetLocalRotation(c.rotation);
        together.SetLocalPositionAndRotation(c.position, c.rotation);
        EXPECT_EQ(bits(together.LocalPosition()), bits(apart.LocalPosition()));
        EXPECT_EQ(bits(together.LocalRotation()), bits(apart.LocalRotation()));
        // Only whether the stamp moved is compared. The two setters may advance it twice where the
        // combined one does so once, so the values themselves need not agree.
        EXPECT_EQ(together.WorldChangeStamp() != togetherStamp, apart.WorldChangeStamp() != apartStamp);
    }
}

// A turn of -30 degrees is the same as 330, the form expected when it is read back.
TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
    engine::Quaternion q = engine::Quaternion::Euler(-30, 200, 10);
    engine::Vector3 e = q.EulerAngles();
    ExpectNear(e, {330, 200, 10});
}

TEST(RandomTest, SeededSequenceRepeatsAndRangesHoldTheirBounds) {
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 5));
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 5), first[i]);
    // Many draws are needed because a wrong bound shows up only when a value lands on it. Integers
    // stop short of the upper bound, while floats may reach it.
    for (int i = 0; i < 1000; ++i) {
        int n = engine::Random::Range(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 3);
        float f = engine::Random::Range(0.3f, 0.7f);
        EXPECT_GE(f, 0.3f);
        EXPECT_LE(f, 0.7f);
        EXPECT_NEAR(engine::Random::OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
        EXPECT_LE(engine::Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
    }
    // An empty integer range gives its lower bound, although that equals the upper one otherwise
    // left out.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

TEST(RandomTest, UuidsHaveTheCanonicalForm) {
    // The fixed 4 is the UUID's version, and the digit 8, 9, a or b carries its variant bits; the
    // remaining digits may be any lower-case hex.
    std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string u = engine::Random::NewUuid();
        EXPECT_TRUE(std::regex_match(u, form)) << u;
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
