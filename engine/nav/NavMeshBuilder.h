#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

// Triangle soup handed to Recast. Triangles marked as blockers are rasterized (agents cannot
// walk through them) but never become walkable themselves.
struct NavBuildGeometry {
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<int> triangles;           // three vertex indices per triangle
    std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on, 0 only blocks

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool canWalk);
    size_t TriangleCount() const { return walkable.size(); }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Builds one single-tile Detour mesh for one agent type. Polygons get area 0 and flag 1, so
// area masks select them through bit 0.
class NavMeshBuilder {
public:
    // What one build can take: voxel sizes, how far geometry may lie from the origin, and the
    // voxel grid a level may need. Designer data is checked against the same limits.
    static constexpr float kMinCellSize = 0.01f;
    static constexpr float kMaxCellSize = 10.0f;
    static constexpr double kMaxCoordinate = 100000.0;
    static constexpr double kMaxGridCells = 2048.0 * 2048.0;

    // Empty when the geometry and voxel sizes can be built, whatever the agent; otherwise why not.
    static std::string Check(const NavBuildGeometry& geometry, float cellSize, float cellHeight);
    // Null and `error` set when the mesh cannot be built; never fails by crashing.
    static NavMeshPtr Build(const NavBuildGeometry& geometry, const NavMeshBuildSettings& agent,
                            float cellSize, float cellHeight, std::string& error);

    // What a build depends on: the same key, the same mesh.
    static uint64_t Key(const NavBuildGeometry& geometry, const NavMeshBuildSettings& agent, float cellSize,
                        float cellHeight);
    // The built mesh's one tile as bytes, and a mesh made again from them; Unpack gives null and
    // `error` for bytes that are not a tile of this Detour version.
    static std::string Pack(const dtNavMesh& mesh);
    static NavMeshPtr Unpack(std::string_view bytes, std::string& error);
};

}  // namespace engine
