#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class Stairs;

// One floor of the building, as the level controller sees it.
class Floor : public engine::Behaviour {
public:
    // Where the camera's dolly track must reach while this floor is the highest open one.
    engine::Handle<engine::GameObject> PathTransform;
    // The stairs that open this floor.
    engine::Handle<Stairs> stair;
};

}  // namespace game
