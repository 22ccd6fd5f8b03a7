#include "game/customers/CustomerPose.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

// A customer of one body with two legs and two arms, capsules half a unit long each way.
class CustomerPoseTest : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = world.CreateGameObject("Customer");
        animator = &root.AddComponent<engine::Animator>();
        animator->bobFrequency = 2.0f;
        pose = &root.AddComponent<game::CustomerPose>();
        pose->animator = animator;
        engine::GameObject& body = world.CreateGameObject("Body", &root);
        for (const char* name : {"LegLeft", "LegRight", "ArmLeft", "ArmRight"}) {
            engine::GameObject& limb = world.CreateGameObject(name, &body);
            const bool left = std::string(name).find("Left") != std::string::npos;
            const bool leg = std::string(name).rfind("Leg", 0) == 0;
            limb.transform().SetLocalPosition({left ? -0.3f : 0.3f, leg ? -1.0f : 0.5f, 0});
            limb.transform().SetLocalScale({0.2f, 0.5f, 0.2f});
            limbs[name] = &limb;
        }
        world.Step(Frame);
    }

    Vector3 At(const char* name) const { return limbs.at(name)->transform().LocalPosition(); }
    // Where the limb's lower end is: half a unit below its middle, turned with it.
    Vector3 End(const char* name) const {
        const engine::Transform& t = limbs.at(name)->transform();
        return t.LocalPosition() + t.LocalRotation() * Vector3{0, -t.LocalScale().y, 0};
    }
    void Walk(const std::string& state, float seconds) {
        animator->SetTrigger(state);
        for (float t = 0; t < seconds - 1e-4f; t += Frame) world.Step(Frame);
    }

    engine::World world;
    engine::Animator* animator = nullptr;
    game::CustomerPose* pose = nullptr;
    std::map<std::string, engine::GameObject*> limbs;
};

TEST_F(CustomerPoseTest, StandingLimbsRestWhereTheDesignerPutThem) {
    ASSERT_EQ(pose->Limbs().size(), 4u);
    EXPECT_FLOAT_EQ(At("LegLeft").z, 0.0f);
    EXPECT_FLOAT_EQ(At("ArmRight").x, 0.3f);
    EXPECT_NEAR(End("LegLeft").y, -1.5f, 1e-5f);
}

TEST_F(CustomerPoseTest, WalkingSwingsLegsAgainstEachOtherAndArmsAgainstTheirLeg) {
    // A quarter of a stride at two steps a second: the left foot furthest forward.
    Walk("Walk", 0.25f + Frame);
    EXPECT_GT(End("LegLeft").z, 0.2f);
    EXPECT_LT(End("LegRight").z, -0.2f);
    EXPECT_LT(End("ArmLeft").z, -0.15f);
    EXPECT_GT(End("ArmRight").z, 0.15f);
    // The hip stays where it is: the leg turns about its top end.
    const engine::Transform& leg = limbs.at("LegLeft")->transform();
    const Vector3 top = leg.LocalPosition() + leg.LocalRotation() * Vector3{0, leg.LocalScale().y, 0};
    EXPECT_NEAR(top.y, -0.5f, 1e-4f);
    EXPECT_NEAR(top.z, 0.0f, 1e-4f);

    // Standing again, everything comes back to rest at once.
    Walk("Idle", Frame * 2);
    EXPECT_NEAR(End("LegLeft").z, 0.0f, 1e-5f);
    EXPECT_NEAR(End("ArmRight").z, 0.0f, 1e-5f);
}

TEST_F(CustomerPoseTest, ArmsCarryingBagsHangOutAndBarelySwing) {
    Walk("WalkWithBags", 0.25f + Frame);
    EXPECT_GT(End("LegLeft").z, 0.2f) << "the legs still walk";
    EXPECT_LT(std::abs(End("ArmLeft").z), 0.1f);
    EXPECT_LT(End("ArmLeft").x, -0.35f) << "left hand out to the left";
    EXPECT_GT(End("ArmRight").x, 0.35f) << "right hand out to the right";
}

// The turn is worked out without the general Euler product; it must give the very same values,
// since every walking customer's limbs are set from it every frame.
TEST(CustomerPoseTurn, EqualsTheEulerRotationExactly) {
    for (float outward : {0.0f, -0.0f, 12.0f, -12.0f, 3.7f, 90.0f}) {
        for (float forward = -47.0f; forward <= 47.0f; forward += 0.37f) {
            SCOPED_TRACE(testing::Message() << forward << ", " << outward);
            const engine::Quaternion fast = game::CustomerPose::Turn(forward, outward);
            const engine::Quaternion euler = engine::Quaternion::Euler(-forward, 0, outward);
            EXPECT_EQ(fast.x, euler.x);
            EXPECT_EQ(fast.y, euler.y);
            EXPECT_EQ(fast.z, euler.z);
            EXPECT_EQ(fast.w, euler.w);
        }
    }
}

// The right limbs' turns (and their normalized forms) are mirrored from the left ones' instead of
// worked out: bit for bit (signed zeros too) what Turn gives for the negated angles, wide of the
// angles the game uses.
TEST(CustomerPoseTurn, MirrorEqualsTheTurnOfTheNegatedAnglesBitForBit) {
    auto bits = [](const engine::Quaternion& q) {
        std::array<uint32_t, 4> b;
        std::memcpy(b.data(), &q, sizeof b);
        return b;
    };
    for (float outward : {0.0f, -0.0f, 12.0f, -12.0f, 3.7f, 90.0f, 179.0f}) {
        for (float forward = -181.0f; forward <= 181.0f; forward += 0.173f) {
            for (float f : {forward, 0.0f, -0.0f}) {
                SCOPED_TRACE(testing::Message() << f << ", " << outward);
                const engine::Quaternion turn = game::CustomerPose::Turn(f, outward);
                EXPECT_EQ(bits(game::CustomerPose::Mirror(turn, outward)),
                          bits(game::CustomerPose::Turn(-f, -outward)));
                // The right limbs' normalized turns are mirrored too.
                EXPECT_EQ(bits(game::CustomerPose::Mirror(turn.Normalized(), outward)),
                          bits(game::CustomerPose::Mirror(turn, outward).Normalized()));
            }
        }
    }
}

TEST_F(CustomerPoseTest, EveryFramePlacesTheLimbsAsTheEulerTurnAboutTheirTopEnd) {
    for (const char* state : {"Walk", "WalkWithBags"}) {
        SCOPED_TRACE(state);
        animator->SetTrigger(state);
        for (int frame = 0; frame < 90; ++frame) {
            world.Step(Frame);
            const bool bags = std::string(state) == "WalkWithBags";
            const float stride = std::sin(pose->Phase());
            for (const game::CustomerPose::Limb& limb : pose->Limbs()) {
                const float swing = limb.side * (limb.arm ? -0.8f : 1.0f) * pose->swingAngle * stride;
                const float forward = limb.arm && bags ? 0.15f * swing : swing;
                const float outward = limb.arm && bags ? limb.side * -pose->bagArmAngle : 0.0f;
                const engine::Quaternion turn = engine::Quaternion::Euler(-forward, 0, outward);
                const engine::Transform& t = limb.object->transform();
                EXPECT_EQ(t.LocalPosition(), limb.pivot + turn * (limb.restPosition - limb.pivot));
                EXPECT_EQ(t.LocalRotation(), (turn * limb.restRotation).Normalized());
            }
        }
    }
}

}  // namespace
