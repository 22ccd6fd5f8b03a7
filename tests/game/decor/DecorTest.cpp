/*
 * Runs the decorative components, which swing, slide, spin, face the camera, scroll a texture or
 * describe a marker, and compares what they write to their transform or renderer. A test puts a
 * component on a new GameObject, sets its public fields and steps a world at 60 frames a second;
 * the marker test needs no frames. The expected figures follow from the frame count together with
 * the period, speed or cycle time. Several tests add a second object whose component has no
 * period, direction or axis and must stay exactly as placed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/decor/DrawGizmo.h"
#include "game/decor/LookAtTransform.h"
#include "game/decor/Oscillator.h"
#include "game/decor/TextureFlow.h"
#include "game/decor/TransformRotation.h"
#include "game/decor/TransformTranslation.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

// The default tolerance leaves room for float error adding up over frames; the oscillator test
// passes a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so each starts with an empty world and no object
// or elapsed time carries over.
class DecorTest : public testing::Test {
protected:
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Frame);
    }

    engine::World world;
};

TEST_F(DecorTest, OscillatorSwingsFromHalfWayAndStaysWithoutPeriod) {
    struct Case {
        int frames;
        float expectedFactor;
    };
    // A 2 s period: half-way at time 0 (and so at 2 s), the far end at 0.5 s, the start at 1.5 s.
    for (Case c : {Case{30, 1.0f}, Case{90, 0.0f}, Case{120, 0.5f}}) {
        SCOPED_TRACE(c.frames);
        // A new world for each case makes its frame count equal to the time since the swing began,
        // which decides where the swing stands.
        engine::World w;
        engine::GameObject& balloon = w.CreateGameObject("Balloon");
        balloon.transform().SetPosition({1, 2, 3});
        auto& osc = balloon.AddComponent<game::Oscillator>();
        osc.movementVector = {0, 2, 0};
        osc.period = 2.0f;
        for (int i = 0; i < c.frames; ++i) w.Step(Frame);
        // From a start of y = 2 and a movement of 2 upwards, y is 4 after 30 frames, 2 after 90
        // and 3 after 120. The placed position is thus one end of the swing and not its middle.
        ExpectNear(balloon.transform().Position(), Vector3{1, 2, 3} + Vector3{0, 2, 0} * c.expectedFactor,
                   1e-3f);
    }

    engine::GameObject& still = world.CreateGameObject("Still");
    still.transform().SetPosition({4, 5, 6});
    auto& osc = still.AddComponent<game::Oscillator>();
    osc.movementVector = {0, 2, 0};
    // A period of 0 cannot be divided by. The object must then stay in place, and the position is
    // compared exactly.
    osc.period = 0.0f;
    StepFrames(45);
    EXPECT_EQ(still.transform().Position(), Vector3(4, 5, 6));
}

TEST_F(DecorTest, OscillatorInLocalSpaceMovesWithItsParent) {
    engine::GameObject& parent = world.CreateGameObject("Parent");
    engine::GameObject& child = world.CreateGameObject("Child", &parent);
    child.transform().SetLocalPosition({0, 1, 0});
    auto& osc = child.AddComponent<game::Oscillator>();
    osc.movementVector = {2, 0, 0};
    osc.period = 2.0f;
    osc.local = true;
    StepFrames(30);
    parent.transform().SetPosition({10, 0, 0});
    // A swing about a fixed world position would put the child back on this step and lose the
    // parent's 10 units.
    StepFrames(1);
    // After 31 frames the swing is at no round value, so the expected place is taken from the
    // component's own factor. The local position holds the swing alone, the world position the
    // parent's 10 as well.
    EXPECT_NEAR(child.transform().LocalPosition().x, osc.movementFactor * 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().Position().x, 10.0f + osc.movementFactor * 2.0f, 1e-4f);
}

TEST_F(DecorTest, TranslationStepsPerFrameAndJumpsBackOnReachingTheEnd) {
    engine::GameObject& prop = world.CreateGameObject("Prop");
    prop.transform().SetPosition({1, 0, 0});
    auto& slide = prop.AddComponent<game::TransformTranslation>();
    slide.movementVector = {0, 0, 10};
    slide.speed = 10.0f;
    // These settings move the object one whole unit a frame, so z is 1 after the first and 9 after
    // the ninth. A speed of 10 units a second would give just 1/6 after the first.
    for (int frame = 1; frame <= 9; ++frame) {
        world.Step(Frame);
        ExpectNear(prop.transform().Position(), {1, 0, static_cast<float>(frame)});
    }
    world.Step(Frame);
    EXPECT_EQ(prop.transform().Position(), Vector3(1, 0, 0))
        << "back at the start on the frame it would reach 10";
    // The frame of the jump does not move the object as well, so z is 1 again one frame later.
    world.Step(Frame);
    ExpectNear(prop.transform().Position(), {1, 0, 1});

    engine::GameObject& still = world.CreateGameObject("Still");
    still.transform().SetPosition({0, 3, 0});
    // The movement vector keeps its default here, so even a speed of 50 must not move the object.
    auto& none = still.AddComponent<game::TransformTranslation>();
    none.speed = 50.0f;
    StepFrames(20);
    EXPECT_EQ(still.transform().Position(), Vector3(0, 3, 0));
}

TEST_F(DecorTest, RotationTurnsAboutItsOwnAxisAndNotWithoutOne) {
    engine::GameObject& display = world.CreateGameObject("Display");
    // The tilt makes the object's own up axis differ from the world's. Without it, turning about
    // either axis would pass.
    display.transform().SetEulerAngles({0, 0, 90});
    auto& spin = display.AddComponent<game::TransformRotation>();
    spin.RotationSpeed = 90.0f;
    spin.y = true;
    StepFrames(60);
    // A quarter turn about the object's own up axis, not the world's.
    const engine::Quaternion expected =
        engine::Quaternion::Euler(0, 0, 90) * engine::Quaternion::AngleAxis(90, Vector3::Up());
    // The turn is made of 60 steps of 1.5 degrees, so the angle left between the two rotations is
    // checked with some room for accumulated rounding.
    EXPECT_LT(engine::Quaternion::Angle(display.transform().Rotation(), expected), 0.1f);

    engine::GameObject& still = world.CreateGameObject("Still");
    still.transform().SetEulerAngles({10, 20, 30});
    const engine::Quaternion before = still.transform().Rotation();
    // The speed is set but no axis is chosen, so the rotation must stay equal to the last bit.
    auto& none = still.AddComponent<game::TransformRotation>();
    none.RotationSpeed = 500.0f;
    StepFrames(30);
    EXPECT_EQ(still.transform().Rotation(), before);
}

TEST_F(DecorTest, BillboardWithFixedXAxisStaysUprightAndFollowsTheCameraHeading) {
    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    // The sign is given nothing to look at, so it follows the camera found under this tag.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetEulerAngles({30, 45, 0});

    engine::GameObject& sign = world.CreateGameObject("Sign");
    // Three different values show that the flip negates x alone: 2 becomes -2 while 3 and 1 stay.
    sign.transform().SetLocalScale({2, 3, 1});
    auto& look = sign.AddComponent<game::LookAtTransform>();
    look.fixedXAxis = true;
    look.flipXAxis = true;
    StepFrames(1);
    EXPECT_EQ(sign.transform().LocalScale(), Vector3(-2, 3, 1));
    Vector3 e = sign.transform().EulerAngles();
    // The remainder folds a pitch reported as 360 to 0. The camera's own pitch of 30 must not show
    // in the sign, while its heading of 45 must.
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);

    cameraObject.transform().SetEulerAngles({30, 120, 0});
    StepFrames(1);
    e = sign.transform().EulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 120.0f, 1e-3f);

    // Without fixed axes it copies the camera's orientation whole.
    engine::GameObject& free = world.CreateGameObject("Free");
    auto& freeLook = free.AddComponent<game::LookAtTransform>();
    StepFrames(2);
    ExpectNear(free.transform().Forward(), cameraObject.transform().Forward());
    // Forward alone would leave the roll about it open; comparing up as well settles the whole
    // orientation.
    ExpectNear(free.transform().Up(), cameraObject.transform().Up());

    // While the camera stands still it turns again when its own placement moved (its parent
    // turned) or it is given something else to look at.
    engine::GameObject& holder = world.CreateGameObject("Holder");
    free.SetParent(&holder, true);
    holder.transform().SetEulerAngles({0, 70, 10});
    StepFrames(1);
    ExpectNear(free.transform().Forward(), cameraObject.transform().Forward());
    engine::GameObject& other = world.CreateGameObject("Other");
    other.transform().SetEulerAngles({-20, 200, 0});
    freeLook.toLookAt = &other;
    StepFrames(1);
    ExpectNear(free.transform().Forward(), other.transform().Forward());
    ExpectNear(free.transform().Up(), other.transform().Up());
}

TEST_F(DecorTest, TextureFlowScrollsEachCycleFromTheStartOffset) {
    engine::GameObject& banner = world.CreateGameObject("Banner");
    banner.SetActive(false);  // designer values come before Awake, as the data loader sets them
    auto& renderer = banner.AddComponent<engine::MeshRenderer>();
    renderer.SetTextureOffset({0.5f, 0});
    auto& flow = banner.AddComponent<game::TextureFlow>();
    // The target is an offset to arrive at, not a distance: from 0.5 to 1.5 the way is 1, so three
    // quarters of it ends at 1.25.
    flow.targetOffset = {1.5f, 0};
    flow.time = 1.0f;
    banner.SetActive(true);
    StepFrames(30);
    // The default ease (quad-out) at half of the cycle has gone three quarters of the way.
    EXPECT_NEAR(renderer.TextureOffset().x, 0.5f + 0.75f, 1e-3f);
    // Now 75 frames or 1.25 s have passed, a quarter of the second cycle. Quad-out gives 1 - 0.75
    // * 0.75 = 0.4375 of the way.
    StepFrames(45);
    EXPECT_NEAR(renderer.TextureOffset().x, 0.5f + 0.4375f, 1e-3f) << "the second cycle restarts at 0.5";
    EXPECT_TRUE(flow.FlowTween().IsActive());
}

TEST_F(DecorTest, GizmoSwitchesItselfOffAndSizesItsMarker) {
    engine::GameObject& spawn = world.CreateGameObject("Spawn");
    spawn.transform().SetPosition({1, 2, 3});
    spawn.transform().SetLocalScale({2, 4, 6});
    spawn.transform().SetEulerAngles({0, 90, 0});
    auto& gizmo = spawn.AddComponent<game::DrawGizmo>();
    // The gizmo is off as soon as it has been added, and enabling it by hand does not last either.
    EXPECT_FALSE(gizmo.enabled());
    gizmo.SetEnabled(true);
    EXPECT_FALSE(gizmo.enabled());

    gizmo.radius = 0.5f;
    // With no mesh type given and useScale off, the marker is a box with radius as its side
    // length. It stays unrotated although the object is turned by 90 degrees.
    game::GizmoShape cube = gizmo.DrawPrimitiveMeshGizmo(std::nullopt);
    EXPECT_EQ(cube.mesh, engine::PrimitiveMesh::Box);
    EXPECT_EQ(cube.position, Vector3(1, 2, 3));
    EXPECT_EQ(cube.size, Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(cube.rotation, engine::Quaternion::Identity());

    gizmo.useScale = true;
    // With useScale on, the object's scale replaces the radius of 0.5 as the size. The sphere
    // comes from the gizmo's own mesh setting, which this test leaves at its default.
    game::GizmoShape sphere = gizmo.DrawPrimitiveMeshGizmo(gizmo.TypeMesh());
    EXPECT_EQ(sphere.mesh, engine::PrimitiveMesh::Sphere);
    EXPECT_EQ(sphere.size, Vector3(2, 4, 6));
    EXPECT_EQ(sphere.rotation, spawn.transform().Rotation());
}

}  // namespace
