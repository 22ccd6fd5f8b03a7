/*
 * Derives world placement from local values up the parent chain and caches matrix, inverse and
 * rotation against a change stamp. A setter that changes something stamps the transform and its
 * recently read descendants, and the next read finds its cache outdated and recomputes through the
 * parent. Read flags link the two directions, letting stamping skip subtrees nobody has looked at.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformListener.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::Touch() {
    Stamp(++changeClock_);
}

void Transform::Stamp(uint64_t stamp) {
    // Set before the listeners run, so one that reads this transform gets its new placement and
    // marks it read again.
    changed_ = stamp;
    read_ = false;
    for (TransformListener* l = listeners_; l; l = l->nextListener_) l->TransformChanged();
    // With no child read since the last stamp, none needs one: their memory stays untouched.
    if (!childRead_) return;
    // Cleared before the loop: a listener reading a child during it sets the flag anew, and that
    // must last until the next stamp.
    childRead_ = false;
    for (size_t i = 0; i < owner_->ChildCount(); ++i) {
        Transform& child = owner_->Child(i)->transform();
        if (child.read_) child.Stamp(stamp);
    }
}

// The link lives in the listener itself, so it can be in only one transform's list at a time.
void Transform::AddListener(TransformListener& listener) {
    listener.nextListener_ = listeners_;
    listeners_ = &listener;
}

void Transform::RemoveListener(TransformListener& listener) {
    for (TransformListener** l = &listeners_; *l; l = &(*l)->nextListener_) {
        if (*l == &listener) {
            *l = listener.nextListener_;
            listener.nextListener_ = nullptr;
            return;
        }
    }
}

void Transform::MarkReadUpwards() const {
    for (const Transform* t = this; t && !t->read_;) {
        t->read_ = true;
        const Transform* parent = t->ParentTransform();
        // Needed even when the parent is already read and the loop ends there; otherwise its next
        // stamp would miss this child.
        if (parent) parent->childRead_ = true;
        t = parent;
    }
}

Matrix4 Transform::LocalToWorldMatrix() const {
    if (Cached(kMatrix)) return toWorld_;
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = ParentTransform();
    toWorld_ = parent ? parent->LocalToWorldMatrix() * local : local;
    cached_ |= kMatrix;
    return toWorld_;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    if (Cached(kInverse)) return toLocal_;
    toLocal_ = LocalToWorldMatrix().Inverse();
    cached_ |= kInverse;
    return toLocal_;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    if (Cached(kRotation)) return rotation_;
    const Transform* parent = ParentTransform();
    rotation_ = parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
    cached_ |= kRotation;
    return rotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = ParentTransform();
    SetLocal(parent ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized());
}

// Multiplies scales down the chain, ignoring rotations: 2 above 3 gives 6.
Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - Position();
    // Squared length, so targets nearer than 1e-6 leave the rotation unchanged.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine
