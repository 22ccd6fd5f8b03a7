#include "game/customers/CustomerPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/WalkCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

void Collect(engine::GameObject& body, std::vector<CustomerPose::Limb>& out) {
    for (size_t i = 0; i < body.ChildCount(); ++i) {
        engine::GameObject* child = body.Child(i);
        // Only the body the customer wears (chosen before its first frame) is posed.
        if (!child->ActiveSelf()) continue;
        const std::string& name = child->Name();
        const bool leg = name == "LegLeft" || name == "LegRight";
        const bool arm = name == "ArmLeft" || name == "ArmRight";
        if (!leg && !arm) {
            Collect(*child, out);
            continue;
        }
        CustomerPose::Limb limb;
        limb.object = child;
        const engine::Transform& t = child->transform();
        limb.restPosition = t.LocalPosition();
        limb.restRotation = t.LocalRotation();
        // Capsules are two units long: the top end is one local scale above the middle.
        limb.pivot = limb.restPosition + engine::Vector3{0, t.LocalScale().y, 0};
        limb.fromPivot = limb.restPosition - limb.pivot;
        limb.restIsIdentity = limb.restRotation == engine::Quaternion::Identity();
        limb.arm = arm;
        limb.side = name == "LegLeft" || name == "ArmLeft" ? 1.0f : -1.0f;
        out.push_back(limb);
    }
}

}  // namespace

void CustomerPose::Start() {
    limbs_.clear();
    Collect(gameObject(), limbs_);
    collect_ = false;
}

void CustomerPose::Forget() {
    limbs_.clear();
    state_.clear();
    walking_ = bags_ = false;
    phase_ = 0.0f;
    steps_ = 0;
    resting_ = false;
    collect_ = true;
}

engine::Quaternion CustomerPose::Turn(float forward, float outward) {
    // Quaternion::Euler(-forward, 0, outward) without the terms its zero y angle makes vanish:
    // the same roundings in the same order, so the same values.
    const float hx = -forward * engine::Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    if (outward == 0.0f) return {sx, 0.0f, 0.0f, cx};
    const float hz = outward * engine::Mathf::Deg2Rad * 0.5f;
    const float sz = std::sin(hz), cz = std::cos(hz);
    return {sx * cz, -(sx * sz), cx * sz, cx * cz};
}

engine::Quaternion CustomerPose::Mirror(const engine::Quaternion& turn, float outward) {
    return {-turn.x, turn.y, outward == 0.0f ? turn.z : -turn.z, turn.w};
}

void CustomerPose::Place(const Limb& limb, const engine::Quaternion& turn,
                         const engine::Quaternion& unitTurn) const {
    engine::GameObject* object = limb.object.Get();
    if (!object) return;
    // A turn times the identity is the turn itself, value for value.
    object->transform().SetLocalPositionAndUnitRotation(
        limb.pivot + turn * limb.fromPivot,
        limb.restIsIdentity ? unitTurn : (turn * limb.restRotation).Normalized());
}

void CustomerPose::LateUpdate() {
    if (collect_) Start();
    const engine::Animator* a = animator.Get();
    if (!a) {
        state_.clear();
        walking_ = bags_ = false;
    } else if (a->CurrentState() != state_) {
        // The state changes a few times a visit: its name is looked at again only then.
        state_ = a->CurrentState();
        walking_ = a->IsWalking();
        bags_ = walking_ && state_ == "WalkWithBags";
    }
    const bool walking = walking_, bags = bags_;
    if (!walking && resting_) return;
    resting_ = !walking;
    if (!walking) {
        phase_ = 0.0f;
        steps_ = 0;
        const engine::Quaternion rest = Turn(0.0f, 0.0f);
        const engine::Quaternion unitRest = rest.Normalized();
        for (const Limb& limb : limbs_) Place(limb, rest, unitRest);
        return;
    }
    // The same step rate as the animator's bob: one stride of each leg per two bobs.
    const engine::WalkCycle::Point step =
        engine::WalkCycle::Next(world().DeltaTime() * a->bobFrequency * engine::Mathf::PI, ++steps_, phase_);
    phase_ = step.phase;
    const float stride = step.sine;
    // Positive forward brings the foot or hand towards +z, the way the customer faces. Legs swing
    // by swingAngle, arms against them by 0.8 of it (0.15 of that with bags, held out by
    // bagArmAngle). The left limbs' turns are worked out; the right ones, at the same angles
    // negated, are mirrored from them.
    const float legForward = swingAngle * stride;
    const float armSwing = -0.8f * swingAngle * stride;
    const float armForward = bags ? 0.15f * armSwing : armSwing;
    const float armOutward = bags ? -bagArmAngle : 0.0f;
    const engine::Quaternion leg = Turn(legForward, 0.0f);
    const engine::Quaternion arm = Turn(armForward, armOutward);
    const engine::Quaternion legRight = Mirror(leg, 0.0f);
    const engine::Quaternion armRight = Mirror(arm, armOutward);
    // A turn's length is about one, so normalizing its mirror divides the same length into the
    // negated values: the mirror of the normalized turn, bit for bit.
    const engine::Quaternion unitLeg = leg.Normalized();
    const engine::Quaternion unitArm = arm.Normalized();
    const engine::Quaternion unitLegRight = Mirror(unitLeg, 0.0f);
    const engine::Quaternion unitArmRight = Mirror(unitArm, armOutward);
    for (const Limb& limb : limbs_) {
        const bool left = limb.side > 0.0f;
        if (limb.arm)
            Place(limb, left ? arm : armRight, left ? unitArm : unitArmRight);
        else
            Place(limb, left ? leg : legRight, left ? unitLeg : unitLegRight);
    }
}

}  // namespace game
