/*
 * Shared helpers that place named objects and boxes in a world and compare vectors one component
 * at a time, so a failure shows which axis is off. Place sets the position and layer before the
 * caller adds a collider.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

inline GameObject& Place(World& world, const std::string& name, const Vector3& position, int layer = 0) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    return go;
}

inline BoxCollider& AddBox(World& world, const std::string& name, const Vector3& position,
                           const Vector3& size = {1, 1, 1}, int layer = 0) {
    auto& box = Place(world, name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Starting at x = -10 with a unit direction, it meets a surface at x after x + 10: a unit box at
// the origin is hit at 9.5.
inline const Ray AlongX{{-10, 0, 0}, {1, 0, 0}};

}  // namespace physics_test
