#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Anything attached to a scene object. The scene object owns its components and outlives
// them, so a component may always reach its own scene object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    // "<scene object name> (<ClassName>)"
    std::string ToString() const override;

    // Whether this is a scene script (a Behaviour): the world asks it of every component of
    // every object it switches on or off, which a dynamic_cast answered at many times the cost.
    bool IsBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    struct BehaviourTag {};
    explicit Component(BehaviourTag) : isBehaviour_(true) {}
    // Called once the component is on its scene object, before any lifecycle call: classes
    // whose instances a service keeps a list of join it here.
    virtual void Attached() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool isBehaviour_ = false;
};

}  // namespace engine
