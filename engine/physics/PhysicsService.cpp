/*
 * Moves rigid bodies, answers casts and reports new trigger contacts from a snapshot of the
 * collider shapes. Colliders wait in joined_ and changed_ until SyncTransforms takes them into
 * synced_, shapes_ and bounds_, which share one index. Indices below inTree_ are in the tree and
 * later ones are tested one by one, so a query has to search both parts. In the physics phase
 * bodies move first, then the snapshot is synced, and then contacts are compared with the previous
 * ones.
 */
#include "engine/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Packs the index above the generation, so index 2 with generation 3 gives 0x0000000200000003, and
// an index reused with a new generation gives another key.
uint64_t Key(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Behaviours of an object that hear about a contact, by id so that a callback may destroy any.
std::vector<ObjectId> Listeners(const GameObject& go) {
    std::vector<ObjectId> ids;
    for (const auto& c : go.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) ids.push_back(b->Id());
    return ids;
}

void SendTriggerEnter(ObjectId receiverCollider, ObjectId otherCollider) {
    auto* receiver = dynamic_cast<Collider*>(Object::Find(receiverCollider));
    if (!receiver) return;
    // Every id is looked up again before its callback, because an earlier callback may have
    // destroyed the listener or the other collider.
    for (ObjectId id : Listeners(receiver->gameObject())) {
        auto* other = dynamic_cast<Collider*>(Object::Find(otherCollider));
        if (!other) return;
        if (auto* b = dynamic_cast<Behaviour*>(Object::Find(id)); b && b->isActiveAndEnabled())
            b->OnTriggerEnter(*other);
    }
}

}  // namespace

PhysicsService::PhysicsService(World& world) : world_(world) {}

PhysicsService::~PhysicsService() = default;

void PhysicsService::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    colliders_.push_back(&collider);
    joined_.push_back(&collider);
}

void PhysicsService::Remove(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    std::erase(joined_, &collider);
    if (collider.changed_) std::erase(changed_, &collider);
    collider.changed_ = false;
    // The snapshot keeps its slot, empty, until the next rebuild: queries skip it.
    if (collider.syncedIndex_ < synced_.size() && synced_[collider.syncedIndex_] == &collider)
        synced_[collider.syncedIndex_] = nullptr;
    // With its slot given up, a collider that is enabled again enters the snapshot as a new one.
    collider.syncedIndex_ = Collider::NotSynced;
}

void PhysicsService::ShapeChanged(Collider& collider) {
    // The flag mirrors membership of changed_, so several setter calls between syncs list the
    // collider once.
    if (collider.changed_) return;
    collider.changed_ = true;
    changed_.push_back(&collider);
}

void PhysicsService::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsService::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void PhysicsService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    // Moved bodies need a full sync, as EnsureSynced may find that this frame has already been
    // synced and do nothing.
    if (MoveBodies(world_.DeltaTime())) {
        SyncTransforms();
    } else {
        EnsureSynced();
    }
    DetectTriggers();
}

bool PhysicsService::MoveBodies(float deltaTime) {
    bool moved = false;
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic) continue;
        // Velocity changes before position, so the new speed already counts: at rest, with gravity
        // -10 and a step of 0.1, velocity becomes -1 and the move is -0.1.
        if (body->useGravity) body->velocity += gravity * deltaTime;
        body->transform().Translate(body->velocity * deltaTime);
        moved = true;
    }
    return moved;
}

void PhysicsService::SyncTransforms() {
    // Refitting keeps a tree shape that suits moved boxes less and less, and colliders outside the
    // tree are tested one by one, so too much of either calls for a rebuild. A rebuild also drops
    // the empty slots.
    bool rebuild =
        rebuild_ || refits_ >= RefitsPerRebuild || synced_.size() - inTree_ + joined_.size() > MaxOutsideTree;
    const size_t known = rebuild ? 0 : synced_.size();
    if (rebuild) {
        synced_ = colliders_;
    } else {
        synced_.insert(synced_.end(), joined_.begin(), joined_.end());
    }
    joined_.clear();
    shapes_.resize(synced_.size());
    bounds_.resize(synced_.size());
    moved_.clear();
    // Those already in the snapshot are taken again only when they told of a change; the
    // others (all of them in a rebuild) are new to their place.
    for (Collider* c : changed_) {
        c->changed_ = false;
        const size_t i = c->syncedIndex_;
        // The index test comes first: in a rebuild known is 0, so old indices, which no longer
        // apply, are never used.
        if (i >= known || !RefreshShape(*c)) continue;
        shapes_[i] = c->shapeCache_.shape;
        bounds_[i] = c->shapeCache_.bounds;
        // Colliders outside the tree need no refit, since queries read their shapes and bounds
        // directly.
        if (i < inTree_) moved_.push_back(static_cast<int>(i));
    }
    changed_.clear();
    // None of these entries is null, because Remove also takes a collider out of joined_ and
    // colliders_.
    for (size_t i = known; i < synced_.size(); ++i) {
        Collider* c = synced_[i];
        c->syncedIndex_ = i;
        RefreshShape(*c);
        shapes_[i] = c->shapeCache_.shape;
        bounds_[i] = c->shapeCache_.bounds;
    }
    if (rebuild) {
        tree_.Build(bounds_);
        inTree_ = synced_.size();
        refits_ = 0;
    } else if (!moved_.empty()) {
        // bounds_ may be longer than the tree's own list, but moved_ holds only indices below
        // inTree_, whose numbering is fixed until the next rebuild.
        tree_.Refit(bounds_, moved_);
        ++refits_;
    }
    rebuild_ = false;
    syncedFrame_ = world_.FrameCount();
}

// Returns false when placement and values match the cached ones, so setting a value to what it
// already was causes no refit.
bool PhysicsService::RefreshShape(Collider& collider) {
    Collider::ShapeCache& cache = collider.shapeCache_;
    const uint64_t stamp = collider.transform().WorldChangeStamp();
    const std::array<float, 3> parameters = collider.ShapeParameters();
    if (cache.valid && cache.stamp == stamp && cache.center == collider.center() &&
        cache.parameters == parameters)
        return false;
    cache.stamp = stamp;
    cache.center = collider.center();
    cache.parameters = parameters;
    cache.shape = collider.ComputeWorldShape();
    cache.bounds = cache.shape.WorldBounds();
    cache.valid = true;
    return true;
}

// With autoSyncTransforms off, a move made after this frame's sync stays unseen until a later
// frame, a joining collider or an explicit SyncTransforms.
void PhysicsService::EnsureSynced() {
    if (rebuild_ || !joined_.empty() || autoSyncTransforms || syncedFrame_ != world_.FrameCount())
        SyncTransforms();
}

bool PhysicsService::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                             QueryTriggerInteraction triggers) {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask, triggers);
}

bool PhysicsService::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                                LayerMask layerMask, QueryTriggerInteraction triggers) {
    Vector3 direction = ray.direction.Normalized();
    // The negated comparisons also reject NaN, which a plain test for less than zero would let
    // through.
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return false;
    EnsureSynced();
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                           ? queriesHitTriggers
                           : triggers == QueryTriggerInteraction::Collide;
    int best = -1;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    // Returning limit leaves the search range as it was; returning a hit's distance narrows it for
    // the rest of the tree.
    auto visit = [&](int item, float limit) {
        const Collider* c = synced_[item];
        if (!c || !layerMask.Contains(c->gameObject().Layer()) || (c->isTrigger && !hitTriggers))
            return limit;
        float distance = 0.0f;
        Vector3 normal;
        if (!shapes_[item].Cast(ray.origin, direction, radius, limit, distance, normal)) return limit;
        if (best >= 0 && distance == bestDistance && item > best)
            return limit;  // ties go to the older collider
        best = item;
        bestDistance = distance;
        bestNormal = normal;
        return distance;
    };
    tree_.Raycast(ray.origin, direction, radius, maxDistance, visit);
    // bestDistance is still maxDistance if the tree gave no hit, so these casts get the right
    // limit either way.
    for (size_t j = inTree_; j < synced_.size(); ++j) visit(static_cast<int>(j), bestDistance);
    if (best < 0) return false;
    hit.collider = synced_[best];
    hit.distance = bestDistance;
    hit.normal = bestNormal;
    // Steps from the sphere's centre back against the normal to the surface. A radius 1 sphere
    // going from x 0 towards a wall at x 5 stops at distance 4, and 4 - (-1) * 1 = 5.
    hit.point = ray.origin + direction * bestDistance - bestNormal * radius;
    return true;
}

// Tests the colliders of each body against the snapshot, so two colliders without a body never
// report a contact.
void PhysicsService::DetectTriggers() {
    std::set<ContactKey> current;
    // Pairs that begin touching this frame: (trigger side, other side), in discovery order.
    std::vector<std::pair<ObjectId, ObjectId>> entered;
    std::unordered_map<const Collider*, int> index;
    if (!bodies_.empty())
        for (size_t i = 0; i < synced_.size(); ++i)
            if (synced_[i]) index.emplace(synced_[i], static_cast<int>(i));
    for (Rigidbody* body : bodies_) {
        for (Collider* a : body->gameObject().GetComponentsInChildren<Collider>()) {
            auto found = index.find(a);
            // Skips colliders that are not in the snapshot and those belonging to a nearer body
            // further down, which handles them in its own turn.
            if (found == index.end() || a->attachedRigidbody() != body) continue;
            const WorldShape& shape = shapes_[found->second];
            const Bounds box = shape.WorldBounds();
            auto touch = [&](int j) {
                Collider* b = synced_[j];
                if (!b || b == a || !(a->isTrigger || b->isTrigger) || b->attachedRigidbody() == body) return;
                if (!WorldShape::Overlap(shape, shapes_[j])) return;
                // Ordering the two keys gives one key whichever side finds the pair, so two bodies
                // touching each other report it once.
                ContactKey key = std::minmax(Key(a->Id()), Key(b->Id()));
                if (!current.insert(key).second || contacts_.count(key)) return;
                entered.push_back(b->isTrigger ? std::pair{b->Id(), a->Id()} : std::pair{a->Id(), b->Id()});
            };
            tree_.Query(box, touch);
            for (size_t j = inTree_; j < synced_.size(); ++j)
                if (bounds_[j].Intersects(box)) touch(static_cast<int>(j));
        }
    }
    // Stored before the callbacks run. Pairs that have separated drop out here and so count as new
    // when they touch again. The callbacks wait until the loops are done because they may destroy
    // colliders or bodies the loops are walking.
    contacts_ = std::move(current);
    for (const auto& [trigger, other] : entered) {
        SendTriggerEnter(trigger, other);
        SendTriggerEnter(other, trigger);
    }
}

}  // namespace engine
