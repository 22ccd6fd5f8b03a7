/*
 * Cameras are placed in a World and their mapping between world space, screen pixels and rays is
 * checked against values worked out by hand or by going there and back. Screen holds static state
 * with a default of 540 by 960, so tests reset it before relying on its size. The last cases
 * follow Camera::main() while cameras are enabled, tagged, moved and destroyed. The main camera is
 * also reached through a static call, so it must keep up with whichever world exists at the
 * moment.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Components are compared one by one with EXPECT, so a failure shows which axes are off and the
// test goes on.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen is reset on both sides of a test, so a size set in one does not reach the next.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    // Angles are in degrees. Each call adds another object to the same world, so the order of
    // calls is also the scene order.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = "MainCamera") {
        GameObject& go = world.CreateGameObject("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }

    World world;
};

TEST_F(CameraTest, PointOnTheViewAxisMapsToTheScreenCentre) {
    Camera& cam = MakeCamera({1, 2, 3}, {30, 45, 0});
    Vector3 onAxis = cam.transform().Position() + cam.transform().Forward() * 12.5f;
    // The centre is half of 540 by 960, whatever the rotation, and z carries the distance along
    // the view axis, here 12.5.
    ExpectNear(cam.WorldToScreenPoint(onAxis), {270, 480, 12.5f}, 1e-3f);
}

TEST_F(CameraTest, EdgeOfTheVerticalFieldOfViewMapsToTheTopOfTheScreen) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90.0f;  // tan(45) = 1: at depth 10 the top edge is 10 up
    // Screen y grows upwards from the bottom, so the top edge is 960.
    ExpectNear(cam.WorldToScreenPoint({0, 10, 10}), {270, 960, 10}, 1e-3f);
    // The horizontal extent follows the aspect ratio, 540 / 960.
    ExpectNear(cam.WorldToScreenPoint({-10 * 540.0f / 960.0f, 0, 10}), {0, 480, 10}, 1e-3f);
}

TEST_F(CameraTest, ScreenToRayToPointRoundTrip) {
    // A size that is wider than high makes sure the mapping does not depend on the default aspect
    // ratio.
    Screen::SetSize(800, 600);
    Camera& cam = MakeCamera({-4, 7, 2}, {20, -60, 10});
    // Offsets are in the camera's own space and are turned into world space below, so z is the
    // depth: 1, 8 and 40.
    for (Vector3 offset : {Vector3{0, 0, 1}, Vector3{-3, 2, 8}, Vector3{10, -6, 40}}) {
        Vector3 p = cam.transform().Position() + cam.transform().Rotation() * offset;
        Vector3 screen = cam.WorldToScreenPoint(p);
        ASSERT_GT(screen.z, 0.0f);
        Ray ray = cam.ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane and passes through the point.
        float along = Vector3::Dot(p - ray.origin, ray.direction);
        // The direction has length 1, so the dot product is the distance along the ray to the spot
        // nearest p. That spot equals p only if the ray passes through it.
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
        // The distance is measured along the view axis, not along the ray, since rays away from
        // the centre travel further to reach the near plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam.transform().Position(), cam.transform().Forward()),
                    cam.nearClipPlane, 1e-4f);
        ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-3f);
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 90, 0});  // looking along +x
    EXPECT_NEAR(cam.WorldToScreenPoint({-5, 0, 0}).z, -5.0f, 1e-4f);
    // Depth is the part along the view axis, so the sideways 1 does not count. The straight
    // distance would be about 5.1.
    EXPECT_NEAR(cam.WorldToScreenPoint({5, 1, 0}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    Camera& cam = MakeCamera({3, -2, 5}, {-15, 200, 0});
    Vector3 p = cam.transform().Position() + cam.transform().Rotation() * Vector3{1.5f, -0.7f, 9.0f};
    Vector3 ndc = (cam.ProjectionMatrix() * cam.ViewMatrix()).MultiplyPoint(p);
    Vector3 screen = cam.WorldToScreenPoint(p);
    // Clip coordinates run from -1 to 1, so adding 1 and halving gives a share of the screen,
    // which is then scaled to pixels.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({}, {}, "Untagged");
    Camera& inactive = MakeCamera({}, {});
    inactive.gameObject().SetActive(false);
    Camera& disabled = MakeCamera({}, {});
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({}, {});
    MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), &first);
    // This camera was made before the current main one, so it takes over as soon as it is enabled.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);
    (void)untagged;
}

TEST(ScreenTest, SizeAndSafeArea) {
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    uint64_t before = Screen::Revision();
    Screen::SetSize(1080, 1920);
    // The revision only has to differ after a resize; its value is not fixed.
    EXPECT_NE(Screen::Revision(), before);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    // Until now the safe area followed the size. Once set explicitly it stays through the resize
    // below, and Reset drops it again.
    Screen::SetSafeArea({0, 60, 1080, 1800});
    Screen::SetSize(1080, 2000);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 60, 1080, 1800}));
    // Zero and negative sizes become 1, which keeps divisions by width or height defined.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
}

// The main camera is kept track of, not searched for: every way of losing or gaining it must
// show at once, and the first one in scene order wins.
TEST(MainCameraTest, FollowsEveryChangeOfTheCameras) {
    // The world must be declared first, because the members after it create their objects in it
    // while being initialised. Camera a sits below the first root and b is the second root, so a
    // comes first in scene order.
    struct Scene {
        World world;
        GameObject& holder = world.CreateGameObject("holder");
        Camera& a = Make("a", &holder);
        Camera& b = Make("b", nullptr);

        Camera& Make(const char* name, GameObject* parent) {
            GameObject& go = world.CreateGameObject(name, parent);
            go.SetTag("MainCamera");
            return go.AddComponent<Camera>();
        }
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and work only on
        // the scene they are given.
        void (*change)(Scene&);
        const char* expected;
    };
    const Case cases[] = {
        {"the first in scene order", [](Scene&) {}, "a"},
        {"disabled", [](Scene& s) { s.a.SetEnabled(false); }, "b"},
        {"disabled and enabled",
         [](Scene& s) {
             s.a.SetEnabled(false);
             s.a.SetEnabled(true);
         },
         "a"},
        {"re-tagged", [](Scene& s) { s.a.gameObject().SetTag("Untagged"); }, "b"},
        {"its object deactivated", [](Scene& s) { s.a.gameObject().SetActive(false); }, "b"},
        {"its parent deactivated", [](Scene& s) { s.holder.SetActive(false); }, "b"},
        {"destroyed, until the flush", [](Scene& s) { s.world.Destroy(s.a.gameObject()); }, "a"},
        {"destroyed at the flush",
         [](Scene& s) {
             s.world.Destroy(s.a.gameObject());
             // The step reaches the flush that carries out the requested destruction.
             s.world.Step(0.1f);
         },
         "b"},
        {"destroyed now", [](Scene& s) { s.world.DestroyImmediate(s.a); }, "b"},
        {"moved after the other", [](Scene& s) { s.a.gameObject().SetParent(nullptr); }, "b"},
        {"a later one moved in front",
         [](Scene& s) {
             // Camera c is made last but put below the first root, and a then becomes the last
             // root. The order is c, b, a, so creation order alone would give the wrong answer.
             Camera& c = s.Make("c", nullptr);
             c.gameObject().SetParent(&s.holder);
             s.a.gameObject().SetParent(nullptr);
         },
         "c"},
        {"one made while the others are off",
         [](Scene& s) {
             s.a.SetEnabled(false);
             s.b.gameObject().SetTag("Untagged");
             s.Make("c", nullptr);
         },
         "c"},
        {"none left",
         [](Scene& s) {
             s.a.SetEnabled(false);
             s.world.DestroyImmediate(s.b.gameObject());
         },
         "none"},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, and the old one is destroyed at the end of the round. A main
        // camera remembered from it would show up as a wrong result here.
        Scene scene;
        c.change(scene);
        Camera* main = Camera::main();
        EXPECT_EQ(main ? main->gameObject().Name() : "none", c.expected) << c.what;
    }
}

}  // namespace
}  // namespace engine
