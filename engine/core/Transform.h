#pragma once

#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class TransformListener;

// Placement of a scene object relative to its parent. World values are derived from the
// parent chain, so a moved parent is seen at once by its children: every change stamps the
// transform and all below it, and the world matrix, its inverse and the world rotation are
// kept until the stamp moves on.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner), changed_(++changeClock_) {}

    GameObject& gameObject() const { return *owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    // A value equal to the one held changes nothing, so it keeps every stamp and cache.
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Touch();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocal(q.Normalized()); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Touch();
    }
    // Both at once, as the two setters one after the other would leave them, with one stamp.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetLocalPositionAndUnitRotation(p, q.Normalized());
    }
    // The same with a rotation that Quaternion::Normalized() gave, kept as it is: a caller that
    // places several transforms at one rotation normalizes it once.
    void SetLocalPositionAndUnitRotation(const Vector3& p, const Quaternion& unit) {
        bool moved = false;
        if (!(p == localPosition_)) {
            localPosition_ = p;
            moved = true;
        }
        if (!(unit == localRotation_)) {
            localRotation_ = unit;
            moved = true;
        }
        if (moved) Touch();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocal(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

    // Grows whenever this transform's world placement may have changed (it or an ancestor
    // was set or re-parented): caches of world-space values compare it with the stamp they
    // were made at.
    uint64_t WorldChangeStamp() const {
        MarkRead();
        return changed_;
    }

    // The listener hears of this transform's changes until it is removed (before it goes).
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;
    enum CacheBit : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4 };

    const Transform* ParentTransform() const;
    // Stamps this transform and every one below it whose stamp or cache was read since it was
    // last stamped: their world placement moved. One not read since holds only caches made
    // at older stamps, which its current stamp already tells apart, so it and its subtree are
    // left alone (a moving customer does not stamp its switched-off bodies every frame).
    void Touch();
    void Stamp(uint64_t stamp);
    // Marks this transform and those above it as read; a read one's ancestors are all read, and
    // know that a child of theirs is.
    void MarkRead() const {
        if (!read_) MarkReadUpwards();
    }
    void MarkReadUpwards() const;
    void SetLocal(const Quaternion& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Touch();
    }
    // True when `bit` of the cache still holds; resets the cache when the stamp moved on.
    bool Cached(CacheBit bit) const {
        MarkRead();
        if (cacheStamp_ != changed_) {
            cacheStamp_ = changed_;
            cached_ = 0;
        }
        return (cached_ & bit) != 0;
    }

    static inline uint64_t changeClock_ = 0;

    GameObject* owner_;
    TransformListener* listeners_ = nullptr;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    uint64_t changed_;
    mutable uint64_t cacheStamp_ = 0;
    mutable uint8_t cached_ = 0;
    mutable bool read_ = false;
    mutable bool childRead_ = false;  // a child was marked read since this was last stamped
    mutable Matrix4 toWorld_;
    mutable Matrix4 toLocal_;
    mutable Quaternion rotation_;
};

}  // namespace engine
