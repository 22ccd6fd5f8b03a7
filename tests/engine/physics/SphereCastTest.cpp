/*
 * Tests Physics::SphereCast with distances, contact points and normals worked out by hand. The
 * first test runs each shape in a world of its own and shows that a thin ray misses where a sphere
 * hits. The second covers a sloped face, the distance limit and a start in contact. The reported
 * distance is how far the sphere's centre travels, while the point lies on the collider's surface.
 */
#include <cmath>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// Each shape's top lies at y 0.5, so a ray at y 0.55 passes over it and a sphere of radius
// 0.1 on the same line grazes it.
TEST(SphereCast, HitsWhatARayJustMisses) {
    struct Case {
        const char* shape;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    const float edge =
        std::sqrt(0.01f - 0.0025f);  // how far before the edge a 0.1 sphere at 0.05 above it touches
    // For the box, edge is 0.0866, so the distance is 9.413. For the sphere, the radii add up to
    // 0.6 and the line is 0.55 high, so the centres are sqrt(0.0575) = 0.24 apart along x and the
    // distance is 9.76. The capsule's end is centred 1 nearer, giving 8.76.
    const Case cases[] = {
        {"box", 9.5f - edge, {-0.5f, 0.5f, 0}, {-edge / 0.1f, 0.5f, 0}},
        {"sphere",
         10.0f - std::sqrt(0.36f - 0.3025f),
         {-std::sqrt(0.36f - 0.3025f) * 0.5f / 0.6f, 0.55f * 0.5f / 0.6f, 0},
         {-std::sqrt(0.36f - 0.3025f) / 0.6f, 0.55f / 0.6f, 0}},
        {"capsule", 10.0f - std::sqrt(0.36f - 0.3025f) - 1.0f, {}, {}},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& go = Place(world, c.shape, {0, 0, 0});
        if (std::string(c.shape) == "box") {
            go.AddComponent<BoxCollider>();
        } else if (std::string(c.shape) == "sphere") {
            go.AddComponent<SphereCollider>();
        } else {
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetDirection(0);
            capsule.SetHeight(3.0f);
        }
        Ray ray{{-10, 0.55f, 0}, {1, 0, 0}};
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(ray, hit)) << c.shape;
        ASSERT_TRUE(Physics::SphereCast(ray, 0.1f, hit)) << c.shape;
        EXPECT_EQ(hit.collider->gameObject().Name(), c.shape);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.shape;
        // The capsule row leaves its normal at zero to skip these checks.
        if (c.normal.SqrMagnitude() > 0) {
            ExpectNear(hit.point, c.point);
            ExpectNear(hit.normal, c.normal);
        }
        // At 0.61 the sphere's lowest point is y = 0.51, just above the shapes' top.
        EXPECT_FALSE(Physics::SphereCast(Ray{{-10, 0.61f, 0}, {1, 0, 0}}, 0.1f, hit))
            << c.shape << " passes over";
    }
}

TEST(SphereCast, FaceHitOfARotatedBoxAndLimits) {
    World world;
    BoxCollider& box = AddBox(world, "box", {0, 0, 0}, {2, 2, 2});
    box.transform().SetEulerAngles({0, 0, 45});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Ray{{0.5f, 10, 0}, {0, -1, 0}}, 0.1f, hit));
    // The sphere's centre stops 0.1 off the face whose normal is (1, 1, 0) / sqrt 2.
    float surface = std::sqrt(2.0f) - 0.5f;
    // On a 45 degree slope, keeping 0.1 off the face means stopping 0.141 higher: 10 - 0.914 -
    // 0.141 = 8.944. The limit of 5 below falls short of that.
    EXPECT_NEAR(hit.distance, 10.0f - surface - 0.1f * std::sqrt(2.0f), 1e-3f);
    ExpectNear(hit.normal, {std::sqrt(0.5f), std::sqrt(0.5f), 0});
    ExpectNear(hit.point, Vector3{0.5f, 10.0f - hit.distance, 0} - hit.normal * 0.1f);

    EXPECT_FALSE(Physics::SphereCast(Ray{{0.5f, 10, 0}, {0, -1, 0}}, 0.1f, hit, 5.0f));
    // The centre at y = 1.05 is already under the top corner at 1.414, and such a start gives no
    // hit.
    EXPECT_FALSE(Physics::SphereCast(Ray{{0, 1.05f, 0}, {0, 1, 0}}, 0.5f, hit)) << "starts touching the box";
}

}  // namespace
}  // namespace physics_test
