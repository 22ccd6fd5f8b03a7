#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/DollyTrack.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct VcamFixture : ::testing::Test {
    World world;
    GameObject& mainCamera = world.CreateGameObject("Main Camera");
    Camera& camera = mainCamera.AddComponent<Camera>();
    CameraBrain& brain = mainCamera.AddComponent<CameraBrain>();

    VirtualCamera& MakeCamera(const std::string& name, int priority, Vector3 position = {},
                              float fov = 60.0f) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        auto& vcam = go.AddComponent<VirtualCamera>();
        vcam.priority = priority;
        vcam.fieldOfView = fov;
        return vcam;
    }
};

}  // namespace

TEST_F(VcamFixture, ShowsHighestPriorityAndAmongEqualsTheLastActivated) {
    brain.defaultBlend = 0.0f;
    VirtualCamera& a = MakeCamera("A", 10);
    VirtualCamera& b = MakeCamera("B", 10);
    VirtualCamera& low = MakeCamera("Low", 5);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);

    // Re-activating A makes it the newest of the equals.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);

    // Enabling the component counts as activating it too.
    b.SetEnabled(false);
    b.SetEnabled(true);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);

    low.priority = 11;
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &low);

    // A destroyed camera drops out; the newest of the rest takes over.
    world.Destroy(low.gameObject());
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);

    a.gameObject().SetActive(false);
    b.gameObject().SetActive(false);
    world.Step(Frame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
}

TEST_F(VcamFixture, BlendEasesInAndOutAndArrivesAfterTheBlendTime) {
    brain.defaultBlend = 1.0f;
    MakeCamera("From", 10, {0, 0, 0}, 60.0f);
    world.Step(Frame);
    EXPECT_FALSE(brain.IsBlending());  // the first camera is cut to

    VirtualCamera& to = MakeCamera("To", 20, {10, 0, 0}, 40.0f);
    to.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    world.Step(0.25f);  // the switch frame still shows the start
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveVirtualCamera(), &to);
    ExpectNear(mainCamera.transform().Position(), {0, 0, 0});

    world.Step(0.25f);  // a quarter in: eased, so less than a quarter of the way
    EXPECT_LT(mainCamera.transform().Position().x, 2.5f);
    EXPECT_GT(mainCamera.transform().Position().x, 0.0f);
    world.Step(0.25f);  // halfway in time is halfway in space
    EXPECT_NEAR(mainCamera.transform().Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.fieldOfView, 50.0f, 1e-4f);

    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(mainCamera.transform().Position(), {10, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(mainCamera.transform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.0f,
                0.01f);
    EXPECT_EQ(camera.fieldOfView, 40.0f);
}

TEST_F(VcamFixture, FollowKeepsItsOffsetAndLookAtFacesTheTarget) {
    brain.defaultBlend = 0.0f;
    GameObject& target = world.CreateGameObject("Target");
    target.transform().SetPosition({3, 0, 5});
    VirtualCamera& vcam = MakeCamera("Visit", 10);
    vcam.followOffset = {0, 4, -4};
    vcam.SetFollow(&target);
    vcam.SetLookAt(&target);
    world.Step(Frame);
    ExpectNear(mainCamera.transform().Position(), {3, 4, 1});
    ExpectNear(mainCamera.transform().Forward(), Vector3{0, -1, 1}.Normalized());

    // The target is gone: the camera stays where it was.
    world.DestroyImmediate(target);
    world.Step(Frame);
    ExpectNear(mainCamera.transform().Position(), {3, 4, 1});
}

TEST(DollyTrack, EvaluatesByLengthInWorldSpaceAndClamps) {
    World world;
    GameObject& go = world.CreateGameObject("Track");
    go.transform().SetPosition({5, 0, 0});
    auto& track = go.AddComponent<DollyTrack>();
    track.waypoints = {{0, 0, 0}, {0, 10, 0}};
    EXPECT_NEAR(track.PathLength(), 10.0f, 1e-4f);
    struct Case {
        float t;
        Vector3 expected;
    };
    for (const Case& c : {Case{0.0f, {5, 0, 0}}, Case{0.5f, {5, 5, 0}}, Case{1.0f, {5, 10, 0}},
                          Case{-1.0f, {5, 0, 0}}, Case{2.0f, {5, 10, 0}}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(track.EvaluatePositionAtUnit(c.t), c.expected);
    }

    // A curved track runs through its waypoints in order, so it is at least as long as its
    // chords, and it ends on its last waypoint.
    track.waypoints = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}};
    EXPECT_GE(track.PathLength(), 20.0f);
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {15, 10, 0});
    float closest = 1e9f;
    for (int i = 0; i <= 200; ++i)
        closest = std::min(
            closest,
            Vector3::Distance(track.EvaluatePositionAtUnit(static_cast<float>(i) / 200.0f), {5, 10, 0}));
    EXPECT_LT(closest, 0.1f);

    // A track whose waypoints coincide has length 0 and sits on them.
    track.waypoints = {{0, 3, 0}, {0, 3, 0}};
    EXPECT_EQ(track.PathLength(), 0.0f);
    ExpectNear(track.EvaluatePositionAtUnit(0.5f), {5, 3, 0});
}

// The track keeps its samples between calls: every change that moves the path in the world
// must still be seen.
TEST(DollyTrack, FollowsEveryChangeThatMovesThePath) {
    World world;
    GameObject& rig = world.CreateGameObject("Rig");
    GameObject& go = world.CreateGameObject("Track", &rig);
    auto& track = go.AddComponent<DollyTrack>();
    track.waypoints = {{0, 0, 0}, {0, 10, 0}};
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {0, 10, 0});

    rig.transform().SetPosition({2, 0, 0});  // an ancestor moves
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {2, 10, 0});
    rig.transform().SetLocalScale({1, 2, 1});
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {2, 20, 0});
    go.SetParent(nullptr, false);  // keeps its local placement, so the path moves
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {0, 10, 0});
    track.waypoints[1] = {0, 4, 0};  // written directly, not through SetWaypoint
    EXPECT_NEAR(track.PathLength(), 4.0f, 1e-4f);
    track.waypoints.push_back({3, 4, 0});
    ExpectNear(track.EvaluatePositionAtUnit(1.0f), {3, 4, 0});
    float fine = track.PathLength();
    track.resolution = 1;  // one chord per leg
    EXPECT_NEAR(track.PathLength(), 7.0f, 1e-4f);
    EXPECT_GT(fine, 7.0f);
}

TEST(DollyTrack, SetWaypointTakesAWorldPositionAndRejectsABadIndex) {
    World world;
    GameObject& go = world.CreateGameObject("Track");
    go.transform().SetPosition({0, 1, 0});
    auto& track = go.AddComponent<DollyTrack>();
    track.waypoints = {{0, 0, 0}, {0, 0, 0}};
    track.SetWaypoint(1, {0, 7.5f, -16});
    ExpectNear(track.waypoints[1], {0, 6.5f, -16});
    ExpectNear(track.WaypointPosition(1), {0, 7.5f, -16});

    ScopedLogCapture log;
    track.SetWaypoint(2, {1, 1, 1});
    EXPECT_EQ(log->Count(LogType::Error), 1u);
    EXPECT_EQ(track.WaypointCount(), 2u);
}

TEST_F(VcamFixture, DollyCameraFollowsItsPathPositionAndAMovedWaypoint) {
    GameObject& trackObject = world.CreateGameObject("Track");
    auto& track = trackObject.AddComponent<DollyTrack>();
    track.waypoints = {{0, 3.5f, -16}, {0, 3.5f, -16}};
    VirtualCamera& vcam = MakeCamera("Dolly", 10);
    vcam.transform().SetRotation(Quaternion::Euler(10, 0, 0));
    auto& dolly = vcam.gameObject().AddComponent<DollyBody>();
    dolly.path = &track;
    dolly.pathPosition = 1.0f;
    world.Step(Frame);
    ExpectNear(mainCamera.transform().Position(), {0, 3.5f, -16});

    track.SetWaypoint(1, {0, 11.5f, -16});
    world.Step(Frame);
    ExpectNear(mainCamera.transform().Position(), {0, 11.5f, -16});
    dolly.pathPosition = 0.5f;
    world.Step(Frame);
    ExpectNear(mainCamera.transform().Position(), {0, 7.5f, -16});
    // The body moves the camera only; its designed rotation stays.
    EXPECT_NEAR(Quaternion::Angle(mainCamera.transform().Rotation(), Quaternion::Euler(10, 0, 0)), 0.0f,
                0.01f);
}

TEST(VirtualCameraLens, ADesignedScreenShapeKeepsTheDesignedWidthInView) {
    VirtualCamera lens;
    lens.fieldOfView = 60.0f;
    auto width = [&lens](float aspect) {  // half the view's width at a depth of 1
        return std::tan(lens.FieldOfViewFor(aspect) * Mathf::Deg2Rad * 0.5f) * aspect;
    };
    const float designWidth = std::tan(30.0f * Mathf::Deg2Rad) * 0.5625f;
    // Without a designed shape the vertical field of view is kept on every screen.
    EXPECT_FLOAT_EQ(lens.FieldOfViewFor(0.4f), 60.0f);
    EXPECT_FLOAT_EQ(lens.FieldOfViewFor(2.0f), 60.0f);

    lens.designAspect = 0.5625f;
    lens.widthMatch = 0.7f;
    EXPECT_FLOAT_EQ(lens.FieldOfViewFor(0.5625f), 60.0f);
    // Narrower screens always keep the width: nothing at the sides is cut off.
    EXPECT_NEAR(width(0.46f), designWidth, 1e-5f);
    EXPECT_GT(lens.FieldOfViewFor(0.46f), 60.0f);
    // Wider screens narrow the view by the share asked for: between keeping the height
    // (the width grows with the aspect) and keeping the width.
    const float wide = 1280.0f / 720.0f;
    EXPECT_NEAR(width(wide), designWidth * std::pow(wide / 0.5625f, 0.3f), 1e-5f);
    lens.widthMatch = 0.0f;
    EXPECT_FLOAT_EQ(lens.FieldOfViewFor(wide), 60.0f);
    lens.widthMatch = 1.0f;
    EXPECT_NEAR(width(wide), designWidth, 1e-5f);
}
