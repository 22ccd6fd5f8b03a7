#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/TransformListener.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsService;
class Rigidbody;

// Base of the collider shapes. A collider takes part in queries and trigger contacts while it
// is enabled on an active scene object; its placement comes from the object's transform
// (position, rotation and lossy scale). The shape values are set through setters, which tell
// the physics snapshot, as the transform tells it of a move: it takes only those shapes again.
class Collider : public Behaviour, private TransformListener {
public:
    ~Collider() override;

    // A trigger reports contacts (OnTriggerEnter) instead of blocking; ray casts hit it unless
    // they are told to ignore triggers.
    bool isTrigger = false;
    // Local offset of the shape from the object's origin.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) {
        center_ = center;
        ShapeChanged();
    }

    virtual WorldShape ComputeWorldShape() const = 0;
    // The designer values, besides `center`, that the world shape is made from: the physics
    // snapshot computes a shape again only when these or the placement changed.
    virtual std::array<float, 3> ShapeParameters() const = 0;
    Bounds bounds() const { return ComputeWorldShape().WorldBounds(); }
    // The enabled rigid body on this object or the nearest ancestor that has one, or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Called by the setters of the shape values.
    void ShapeChanged();

private:
    friend class PhysicsService;
    // The world shape as the physics snapshot last took it, and what it was made from.
    struct ShapeCache {
        uint64_t stamp = 0;
        Vector3 center;
        std::array<float, 3> parameters{};
        WorldShape shape;
        Bounds bounds;
        bool valid = false;
    };

    void TransformChanged() override { ShapeChanged(); }

    static constexpr size_t NotSynced = std::numeric_limits<size_t>::max();

    Vector3 center_;
    PhysicsService* service_ = nullptr;
    ShapeCache shapeCache_;
    size_t listIndex_ = NotSynced;    // place in the service's list of enabled colliders
    size_t syncedIndex_ = NotSynced;  // place in the physics snapshot
    uint64_t enableOrder_ = 0;        // when it was enabled: of two equal hits the earlier one wins
    bool changed_ = false;            // on the snapshot's list of shapes to take again
};

}  // namespace engine
