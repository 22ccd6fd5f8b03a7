#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// Poses a customer's limbs from its animator's state: legs and arms swing in step while it walks,
// arms hang still and a little out while it carries bags, and everything rests while it stands.
// Limbs are the children named LegLeft, LegRight, ArmLeft and ArmRight of the active body at its
// first frame; each turns about its top end (hip or shoulder).
class CustomerPose : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> animator;
    float swingAngle = 30.0f;   // degrees either way at full stride
    float bagArmAngle = 12.0f;  // degrees out from the body while carrying bags

    void Start() override;
    void LateUpdate() override;
    // Back to a new customer's state, for one handed out again by the pool: the limbs are
    // looked up again at the next LateUpdate, once its body is chosen.
    void Forget();

    // Left legs and right arms swing forward together (+1), the others against them (-1).
    struct Limb {
        engine::Handle<engine::GameObject> object;
        engine::Vector3 restPosition;
        engine::Quaternion restRotation;
        engine::Vector3 pivot;      // the top end, in the parent's space
        engine::Vector3 fromPivot;  // restPosition - pivot
        bool restIsIdentity = true;
        bool arm = false;
        float side = 1.0f;  // +1 left, -1 right
    };
    const std::vector<Limb>& Limbs() const { return limbs_; }
    float Phase() const { return phase_; }
    // The turn of a limb swung `forward` and held `outward` degrees, as
    // Quaternion::Euler(-forward, 0, outward) gives it.
    static engine::Quaternion Turn(float forward, float outward);
    // Turn(-forward, -outward) from `turn` = Turn(forward, outward), by flipping signs: the sine
    // is odd and the cosine even, so these are the very values Turn would give.
    static engine::Quaternion Mirror(const engine::Quaternion& turn, float outward);

private:
    // `unitTurn` is turn.Normalized(), worked out once for the limbs that share the turn.
    void Place(const Limb& limb, const engine::Quaternion& turn, const engine::Quaternion& unitTurn) const;

    std::vector<Limb> limbs_;
    float phase_ = 0.0f;
    uint32_t steps_ = 0;    // steps of the walk since the phase was 0
    bool resting_ = false;  // limbs already in their rest pose
    bool collect_ = false;  // limbs to be looked up at the next LateUpdate
    // The animator state last seen and what it means for the pose.
    std::string state_;
    bool walking_ = false;
    bool bags_ = false;
};

}  // namespace game
