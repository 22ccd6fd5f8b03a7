#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWalkable.h"

// A small building for navigation tests:
// - ground floor, top at y = 0, x in [-6, 6], z in [-4, 4];
// - upper floor, top at y = 4, x in [-6, 3], with a landing x in [3, 6], z in [2.5, 4];
// - a ramp at x = 4.5 rising from (z = -2.5, y = 0) to (z = 2.5, y = 4), up to the landing;
// - an island x in [-22, -18], z in [-2, 2] at y = 0, joined to the ground floor only for
//   "DownHumanoid" by a bridge.
namespace navtest {

inline constexpr int Humanoid = 0;
inline constexpr int DownHumanoid = 1;

inline std::vector<engine::NavMeshBuildSettings> AgentTypes() {
    return {{Humanoid, "Humanoid", 0.5f, 2.0f, 0.4f, 45.0f},
            {DownHumanoid, "DownHumanoid", 0.5f, 2.0f, 0.4f, 45.0f}};
}

inline engine::NavWalkable& AddBox(engine::World& world, engine::GameObject& parent, const std::string& name,
                                   const engine::Vector3& center, const engine::Vector3& size,
                                   std::vector<std::string> agentTypes = {}) {
    engine::GameObject& go = world.CreateGameObject(name, &parent);
    go.transform().SetPosition(center);
    auto& box = go.AddComponent<engine::NavWalkable>();
    box.size = size;
    box.agentTypes = std::move(agentTypes);
    return box;
}

// Builds the level below a new root and returns its surface (already built).
inline engine::NavMeshSurface& BuildLevel(engine::World& world) {
    engine::NavMesh::SetAgentTypes(AgentTypes());
    engine::GameObject& root = world.CreateGameObject("Level");
    AddBox(world, root, "Ground", {0, -0.1f, 0}, {12, 0.2f, 8});
    AddBox(world, root, "Upper", {-1.5f, 3.9f, 0}, {9, 0.2f, 8});
    AddBox(world, root, "Landing", {4.5f, 3.9f, 3.25f}, {3, 0.2f, 1.5f});
    AddBox(world, root, "Island", {-20, -0.1f, 0}, {4, 0.2f, 4});
    AddBox(world, root, "Bridge", {-12, -0.1f, 0}, {12.2f, 0.2f, 2}, {"DownHumanoid"});

    const engine::Vector3 bottom{4.5f, 0, -2.5f};
    const engine::Vector3 top{4.5f, 4, 2.5f};
    engine::GameObject& ramp = world.CreateGameObject("Ramp", &root);
    ramp.transform().SetRotation(engine::Quaternion::LookRotation((top - bottom).Normalized()));
    // The box's top face runs from bottom to top.
    ramp.transform().SetPosition((bottom + top) * 0.5f - ramp.transform().Up() * 0.1f);
    auto& rampBox = ramp.AddComponent<engine::NavWalkable>();
    rampBox.size = {2.5f, 0.2f, engine::Vector3::Distance(bottom, top) + 0.4f};

    return root.AddComponent<engine::NavMeshSurface>();
}

}  // namespace navtest
