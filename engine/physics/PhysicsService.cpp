/*
 * Keeps a snapshot of the enabled colliders in parallel arrays, synced_, shapes_ and bounds_,
 * where one index names the same collider in all three and in the tree. Add, Remove and
 * ShapeChanged mostly just note what is new, gone or changed, and SyncTransforms later works those
 * notes into the arrays or hands over to Rebuild. Casts and trigger detection read the arrays in
 * two steps: the tree covers indices below inTree_, and a plain loop covers the rest. Each physics
 * phase moves the bodies first, then syncs, then compares the touching pairs with those of the
 * previous pass.
 */
#include "engine/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Packs an id into one sortable number: index 2 with generation 5 gives 2 * 2^32 + 5. The index is
// widened before the shift, which would otherwise push its bits out.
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
    for (ObjectId id : Listeners(receiver->gameObject())) {
        // Looked up again for each listener, since the callback before may have destroyed either
        // object.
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
    if (collider.listIndex_ != Collider::NotSynced) return;
    collider.listIndex_ = colliders_.size();
    // Enabling again gives a new, higher number, so a collider that was switched off and on loses
    // ties to those that stayed enabled.
    collider.enableOrder_ = ++enabled_;
    colliders_.push_back(&collider);
    joined_.push_back(&collider);
}

void PhysicsService::Remove(Collider& collider) {
    const size_t at = collider.listIndex_;
    // NotSynced is the largest size_t, so a collider that was never added fails the range test and
    // nothing happens.
    if (at >= colliders_.size() || colliders_[at] != &collider) return;
    // The last entry fills the gap: removing place 1 of 4 moves the collider at 3 to 1. If the
    // collider is itself the last, its listIndex_ is written here too, so the reset to NotSynced
    // has to come after.
    colliders_[at] = colliders_.back();
    colliders_[at]->listIndex_ = at;
    colliders_.pop_back();
    collider.listIndex_ = Collider::NotSynced;
    if (collider.changed_) std::erase(changed_, &collider);
    collider.changed_ = false;
    // Its place in the snapshot stays, empty, for the next collider enabled: queries skip it.
    const size_t i = collider.syncedIndex_;
    if (i < synced_.size() && synced_[i] == &collider) {
        synced_[i] = nullptr;
        empty_.push_back(i);
    } else {
        // Not in the snapshot yet, so it still waits in joined_; left there, the next sync would
        // take in a disabled or destroyed collider.
        std::erase(joined_, &collider);
    }
    collider.syncedIndex_ = Collider::NotSynced;
}

void PhysicsService::ShapeChanged(Collider& collider) {
    // The flag keeps a collider on the list once, however many setters run before the next sync.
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
        // Velocity is updated before the position, so the new speed counts in the same step: from
        // rest, with gravity -9.81 and a step of 0.1, velocity becomes -0.981 and the body moves
        // -0.0981.
        if (body->useGravity) body->velocity += gravity * deltaTime;
        body->transform().Translate(body->velocity * deltaTime);
        moved = true;
    }
    return moved;
}

void PhysicsService::SyncTransforms() {
    // Works out how the snapshot would look after the joins, before touching it. With 110 places,
    // 100 of them in the tree, 30 joining and 5 empty, 5 are placed and 10 + 30 - 5 = 35 stay
    // outside, which is over 32 and rebuilds.
    const size_t placed = std::min(joined_.size(), empty_.size());
    const size_t outside = synced_.size() - inTree_ + joined_.size() - placed;
    const size_t empty = empty_.size() - placed;
    if (rebuild_ || outside > MaxOutsideTree || (empty > MaxOutsideTree && empty > synced_.size() / 2)) {
        Rebuild();
        return;
    }
    moved_.clear();
    // Colliders enabled since the last sync take the places left empty, the latest first (as
    // money dropped where money was just collected), and wait outside the tree when none is.
    for (Collider* c : joined_) {
        size_t i = synced_.size();
        if (!empty_.empty()) {
            i = empty_.back();
            empty_.pop_back();
        } else {
            synced_.push_back(nullptr);
            shapes_.emplace_back();
            bounds_.emplace_back();
        }
        Take(i, *c);
        if (i < inTree_) moved_.push_back(static_cast<int>(i));
    }
    joined_.clear();
    // The others are taken again only when they told of a change.
    for (Collider* c : changed_) {
        c->changed_ = false;
        const size_t i = c->syncedIndex_;
        // A collider taken in by the loop above has a fresh cache, so it is skipped here and not
        // listed in moved_ twice.
        if (i >= synced_.size() || !RefreshShape(*c)) continue;
        shapes_[i] = c->shapeCache_.shape;
        bounds_[i] = c->shapeCache_.bounds;
        if (i < inTree_) moved_.push_back(static_cast<int>(i));
    }
    changed_.clear();
    if (!moved_.empty()) tree_.Refit(bounds_, moved_);
    if (tree_.Degraded()) {
        Rebuild();
        return;
    }
    syncedFrame_ = world_.FrameCount();
}

void PhysicsService::Rebuild() {
    // The flags must fall with the list: with changed_ still set, ShapeChanged would return early
    // and later moves would be missed.
    for (Collider* c : changed_) c->changed_ = false;
    changed_.clear();
    joined_.clear();
    empty_.clear();
    synced_ = colliders_;
    shapes_.resize(synced_.size());
    bounds_.resize(synced_.size());
    for (size_t i = 0; i < synced_.size(); ++i) Take(i, *synced_[i]);
    tree_.Build(bounds_);
    inTree_ = synced_.size();
    rebuild_ = false;
    syncedFrame_ = world_.FrameCount();
}

void PhysicsService::Take(size_t index, Collider& collider) {
    synced_[index] = &collider;
    collider.syncedIndex_ = index;
    // The result is ignored because the place is new to this collider: the arrays need its shape
    // even when the cache was still valid.
    RefreshShape(collider);
    shapes_[index] = collider.shapeCache_.shape;
    bounds_[index] = collider.shapeCache_.bounds;
}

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

void PhysicsService::EnsureSynced() {
    // Pending entries in changed_ alone do not cause a sync here.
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
    // Written as negated comparisons so that NaN is turned away along with negative values; an
    // infinite distance passes.
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return false;
    EnsureSynced();
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                           ? queriesHitTriggers
                           : triggers == QueryTriggerInteraction::Collide;
    int best = -1;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    // Returns the distance still worth searching: a skipped or missed item hands back the limit
    // unchanged, a new best hit shortens it.
    auto visit = [&](int item, float limit) {
        const Collider* c = synced_[item];
        if (!c || !layerMask.Contains(c->gameObject().Layer()) || (c->isTrigger && !hitTriggers))
            return limit;
        float distance = 0.0f;
        Vector3 normal;
        if (!shapes_[item].Cast(ray.origin, direction, radius, limit, distance, normal)) return limit;
        if (best >= 0 && distance == bestDistance && c->enableOrder_ > synced_[best]->enableOrder_)
            return limit;  // ties go to the collider enabled earlier
        best = item;
        bestDistance = distance;
        bestNormal = normal;
        return distance;
    };
    tree_.Raycast(ray.origin, direction, radius, maxDistance, visit);
    // bestDistance is read anew on each turn, so hits from the tree and from earlier items already
    // limit this loop.
    for (size_t j = inTree_; j < synced_.size(); ++j) visit(static_cast<int>(j), bestDistance);
    if (best < 0) return false;
    hit.collider = synced_[best];
    hit.distance = bestDistance;
    hit.normal = bestNormal;
    // From the sphere's centre at contact, one radius against the normal: travelling 4 along +x
    // from the origin with radius 0.5 and normal (-1, 0, 0) gives x = 4.5.
    hit.point = ray.origin + direction * bestDistance - bestNormal * radius;
    return true;
}

void PhysicsService::DetectTriggers() {
    std::set<ContactKey> current;
    // Pairs that begin touching this frame: (trigger side, other side), in discovery order.
    std::vector<std::pair<ObjectId, ObjectId>> entered;
    for (Rigidbody* body : bodies_) {
        for (Collider* a : body->gameObject().GetComponentsInChildren<Collider>()) {
            const size_t i = a->syncedIndex_;
            // Passes over colliders outside the snapshot and those that belong to a nearer body
            // further down, which handles them in its own turn.
            if (i >= synced_.size() || synced_[i] != a || a->attachedRigidbody() != body) continue;
            const WorldShape& shape = shapes_[i];
            const Bounds box = shape.WorldBounds();
            auto touch = [&](int j) {
                Collider* b = synced_[j];
                if (!b || b == a || !(a->isTrigger || b->isTrigger) || b->attachedRigidbody() == body) return;
                if (!WorldShape::Overlap(shape, shapes_[j])) return;
                // Sorting the two keys makes a pair the same whichever side finds it. std::minmax
                // returns references to the temporaries, so the result must be copied into a
                // ContactKey in this statement; auto would leave them dangling.
                ContactKey key = std::minmax(Key(a->Id()), Key(b->Id()));
                // The insert comes first so that a lasting contact is carried into the new set
                // even though it is not reported again.
                if (!current.insert(key).second || contacts_.count(key)) return;
                entered.push_back(b->isTrigger ? std::pair{b->Id(), a->Id()} : std::pair{a->Id(), b->Id()});
            };
            tree_.Query(box, touch);
            for (size_t j = inTree_; j < synced_.size(); ++j)
                if (bounds_[j].Intersects(box)) touch(static_cast<int>(j));
        }
    }
    // Replaced as a whole, so a pair that parted is forgotten and reports again at its next touch.
    // The callbacks wait until the loops are done, because they may enable or destroy colliders
    // and bodies and so alter the lists being walked.
    contacts_ = std::move(current);
    for (const auto& [trigger, other] : entered) {
        SendTriggerEnter(trigger, other);
        SendTriggerEnter(other, trigger);
    }
}

}  // namespace engine
