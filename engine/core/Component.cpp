/*
 * Forwards a component's lookups to the scene object that owns it, so they need the owner that
 * GameObject::Attach sets.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

std::string Component::ToString() const {
    return owner_->Name() + " (" + SimpleTypeName(typeid(*this)) + ")";
}

}  // namespace engine
