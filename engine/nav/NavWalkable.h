#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

struct NavBuildGeometry;

// A box of level geometry that the navigation meshes are built from: a floor, a ramp (rotate
// the scene object) or, with walkable off, a wall that agents go around. Read by the
// NavMeshSurface above it when that builds.
class NavWalkable final : public Component {
public:
    Vector3 center;                       // in the scene object's local space
    Vector3 size{1, 1, 1};                // local, before the object's scale
    bool walkable = true;                 // false: blocks agents but is never walked on
    std::vector<std::string> agentTypes;  // names of the types it is for; empty: every type

    bool AppliesTo(const std::string& agentTypeName) const;
    // Appends the box's twelve triangles in world space, wound so that up faces point up.
    void AppendTriangles(NavBuildGeometry& geometry) const;
};

}  // namespace engine
