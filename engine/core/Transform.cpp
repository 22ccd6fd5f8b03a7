#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->transform() : nullptr;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

uint64_t Transform::WorldChangeStamp() const {
    uint64_t stamp = changed_;
    for (const Transform* t = ParentTransform(); t; t = t->ParentTransform())
        if (t->changed_ > stamp) stamp = t->changed_;
    return stamp;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = ParentTransform();
    localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - Position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine
