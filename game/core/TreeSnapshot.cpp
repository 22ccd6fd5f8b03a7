/*
 * Records a scene tree in two flat lists and writes the values back later. Take walks depth first,
 * so a parent comes before its children, and Restore follows the same order. Enabled flags are
 * written in a second pass, after all placements and active flags. Objects added to the tree since
 * Take are left alone.
 */
#include "game/core/TreeSnapshot.h"

#include "engine/core/Transform.h"

namespace game {

void TreeSnapshot::Take(engine::GameObject& root) {
    objects_.clear();
    scripts_.clear();
    Add(root);
}

void TreeSnapshot::Add(engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    objects_.push_back({&object, t.LocalPosition(), t.LocalRotation(), t.LocalScale(), object.ActiveSelf()});
    for (const auto& component : object.Components())
        if (auto* script = dynamic_cast<engine::Behaviour*>(component.get()))
            scripts_.push_back({script, script->enabled()});
    for (size_t i = 0; i < object.ChildCount(); ++i) Add(*object.Child(i));
}

void TreeSnapshot::Restore() const {
    for (size_t i = 0; i < objects_.size(); ++i) {
        engine::GameObject* object = objects_[i].object.Get();
        // The entry is skipped, not erased, so index 0 still means the root in the test below.
        if (!object) continue;
        engine::Transform& t = object->transform();
        t.SetLocalPosition(objects_[i].position);
        // The setter normalizes; a rotation already held is left as it is, bit for bit.
        if (!(t.LocalRotation() == objects_[i].rotation)) t.SetLocalRotation(objects_[i].rotation);
        t.SetLocalScale(objects_[i].scale);
        if (i > 0) object->SetActive(objects_[i].active);
    }
    for (const Script& s : scripts_)
        if (engine::Behaviour* script = s.script.Get()) script->SetEnabled(s.enabled);
}

}  // namespace game
