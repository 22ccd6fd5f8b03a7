#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/core/WorldService.h"
#include "engine/physics/BoundingVolumeTree.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

// The physics of one world: the enabled colliders and rigid bodies, the broad phase over
// them, the queries, free fall and trigger contacts. Game code uses it through Physics.
//
// Queries and trigger contacts work on a snapshot of every collider's world shape. It is
// brought up to date once a frame, at the first query or in the Physics phase, whichever comes
// first, and again when a collider is enabled or a dynamic body moved. Each collider keeps its
// world shape until its transform (or an ancestor's) or its shape values change, which the
// collider tells the service of: a sync takes again only the shapes it was told of, and the
// broad phase refits only their leaves and the nodes above them, so colliders at rest cost
// nothing. A disabled or destroyed collider drops out of it at once and leaves its place empty
// for the next one enabled. The tree is sorted anew only when refits have made it poor (see
// BoundingVolumeTree::Degraded), when many places stand empty, or when too many colliders wait
// outside it. Of two equal hits the collider enabled earlier wins. A script that moves a
// collider and queries it in the same frame calls SyncTransforms() in between (or turns
// autoSyncTransforms on, which resyncs before every query).
class PhysicsService final : public WorldService {
public:
    explicit PhysicsService(World& world);
    ~PhysicsService() override;
    void OnPhase(FramePhase phase) override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                 QueryTriggerInteraction triggers);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                    QueryTriggerInteraction triggers);
    void SyncTransforms();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;

    // Called by the components when they are enabled or disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Called by an enabled collider whose placement or shape values may have changed.
    void ShapeChanged(Collider& collider);

    size_t ColliderCount() const { return colliders_.size(); }

private:
    using ContactKey = std::pair<uint64_t, uint64_t>;

    // Colliders that join when no place in the tree is empty wait outside it, tested one by
    // one, until there are enough of them to sort it anew.
    static constexpr size_t MaxOutsideTree = 32;

    // Brings the collider's cached shape up to date; true when it changed.
    static bool RefreshShape(Collider& collider);

    void EnsureSynced();
    // Takes every enabled collider into a new snapshot and sorts the tree anew.
    void Rebuild();
    void Take(size_t index, Collider& collider);
    // True when a dynamic body moved.
    bool MoveBodies(float deltaTime);
    void DetectTriggers();

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // The snapshot: colliders with their shapes, as the broad phase indexes them; a collider
    // removed since the last rebuild leaves a null, its place listed in empty_.
    std::vector<Collider*> synced_;
    std::vector<WorldShape> shapes_;
    std::vector<Bounds> bounds_;
    size_t inTree_ = 0;               // synced_ entries the tree holds; the rest are outside it
    std::vector<size_t> empty_;       // places of synced_ that hold null
    std::vector<Collider*> joined_;   // enabled since the last sync, not in synced_ yet
    std::vector<Collider*> changed_;  // enabled, told of a change since the last sync
    std::vector<int> moved_;          // tree items whose shape changed in this sync
    BoundingVolumeTree tree_;
    bool rebuild_ = true;
    uint64_t enabled_ = 0;  // colliders enabled so far, for their enableOrder_
    uint64_t syncedFrame_ = 0;
    std::set<ContactKey> contacts_;
};

}  // namespace engine
