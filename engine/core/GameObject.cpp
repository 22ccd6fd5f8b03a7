/*
 * Keeps a scene object's place in the tree, its active flag and its components. An object is
 * active in effect only when its own flag and those of its ancestors are set. SetActive and
 * SetParent therefore compare the effective state, and call the world's Activate or Deactivate
 * only when it changes outside construction.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A scene object's layer must be from 0 to 31, not " + std::to_string(layer), this);
        return;
    }
    layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

bool GameObject::InConstruction() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->constructing_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // Below an inactive parent the effective state is false before and after, so only the flag is
    // stored.
    if (!parentActive || InConstruction()) return;
    if (active) {
        world_->Activate(*this);
    } else {
        world_->Deactivate(*this);
    }
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == &ancestor) return true;
    return false;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf starts at the object itself, so this also refuses an object as its own parent; a
    // cycle would make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot move " + name_ + " below its own descendant " + parent->name_, this);
        return;
    }
    if (parent && &parent->world() != world_) {
        Log::Error("Cannot move " + name_ + " into another world", this);
        return;
    }
    // Placement and active state are read before the move, while the old ancestors still determine
    // them.
    Vector3 pos = transform_.Position();
    Quaternion rot = transform_.Rotation();
    Vector3 scale = transform_.LossyScale();
    bool wasActive = ActiveInHierarchy();

    world_->Reattach(world_->Detach(*this), parent);
    transform_.Touch();

    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vector3 ps = parent ? parent->transform().LossyScale() : Vector3::One();
        // Local scale is world scale over the parent's: 6 below a parent of 2 becomes 3. A parent
        // axis of 0 leaves the value undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive || InConstruction()) return;
    if (nowActive) {
        world_->Activate(*this);
    } else {
        world_->Deactivate(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // Owner and list entry are in place before Attached runs, so that hook can reach its scene
    // object and GetComponent finds the component; the world is told last.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    ref.Attached();
    world_->OnAttached(ref);
    return ref;
}

}  // namespace engine
