#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A scene object's tree as it was: every object's local placement and active flag and every
// script's enabled flag. A pooled object takes one when it is built and is given it back before
// it is used again, so it starts as a new copy would.
class TreeSnapshot {
public:
    void Take(engine::GameObject& root);
    // Puts every object and script of the tree back as taken, except the root's active flag.
    // Objects destroyed since are skipped. Call it while the root is switched off, so that no
    // script is woken or switched on half way.
    void Restore() const;

private:
    struct Object {
        engine::Handle<engine::GameObject> object;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
        bool active = true;
    };
    struct Script {
        engine::Handle<engine::Behaviour> script;
        bool enabled = true;
    };
    void Add(engine::GameObject& object);

    std::vector<Object> objects_;  // the root first
    std::vector<Script> scripts_;
};

}  // namespace game
