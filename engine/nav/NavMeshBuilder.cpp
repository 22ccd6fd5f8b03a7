/*
 * Turns triangles into a Detour navigation mesh for one agent type, and hashes, packs and unpacks
 * such meshes. Build() runs Check() first, then takes the triangles through Recast's heightfield,
 * regions, contours and polygons and gives the result to Detour as a single tile. Each stage reads
 * the output of earlier ones, so their order is fixed. Check(), Build() and Unpack() describe a
 * failure in a text message.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Hash64.h"

namespace engine {

// Triangles do not share vertices: each call appends nine floats, three indices and one flag. The
// second triangle gets base = 3 and the indices 3, 4, 5.
void NavBuildGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool canWalk) {
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(canWalk ? 1 : 0);
}

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast's intermediate results, freed whatever step fails.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Pointers of steps that were not reached are still null, which the rcFree functions accept.
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Voxels along one side of the grid, counted in double so that no size can overflow an int.
double Cells(float extent, float cellSize) {
    // Rounds to whole cells as rcCalcGridSize does: an extent of 10 in cells of 0.3 gives 33.8 and
    // so 33.
    return std::floor(static_cast<double>(extent) / cellSize + 0.5);
}

}  // namespace

std::string NavMeshBuilder::Check(const NavBuildGeometry& geometry, float cellSize, float cellHeight) {
    // The test is negated so that NaN is rejected as well; the coordinate test below works the
    // same way.
    for (float size : {cellSize, cellHeight})
        if (!(size >= kMinCellSize && size <= kMaxCellSize))
            return "cellSize and cellHeight must lie from " + Number(kMinCellSize) + " to " +
                   Number(kMaxCellSize) + ", not " + Number(size);
    if (geometry.TriangleCount() == 0) return "no walkable geometry";
    for (float v : geometry.vertices)
        if (!(std::fabs(v) <= kMaxCoordinate))
            return "walkable geometry reaches " + Number(v) + ", farther than " + Number(kMaxCoordinate) +
                   " from the origin";
    // rcCalcBounds reads the first vertex whatever the count, so empty geometry has to be ruled
    // out before this.
    float bmin[3], bmax[3];
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), bmin, bmax);
    double cells = Cells(bmax[0] - bmin[0], cellSize) * Cells(bmax[2] - bmin[2], cellSize);
    if (cells > kMaxGridCells)
        return "the walkable geometry needs " + Number(cells) + " cells of " + Number(cellSize) +
               ", more than " + Number(kMaxGridCells) + "; make cellSize larger";
    return {};
}

NavMeshPtr NavMeshBuilder::Build(const NavBuildGeometry& geometry, const NavMeshBuildSettings& agent,
                                 float cellSize, float cellHeight, std::string& error) {
    error = Check(geometry, cellSize, cellHeight);
    if (!error.empty()) return nullptr;
    // The agent in voxels; Recast keeps heights in 8 bits.
    const double heightCells = std::ceil(static_cast<double>(agent.agentHeight) / cellHeight);
    // Climb rounds down while height and radius round up, so the voxel agent errs on the large
    // side and climbs no higher: a radius of 0.5 in cells of 0.3 becomes 2, a climb of 0.4 in
    // cells of 0.25 becomes 1.
    const double climbCells = std::floor(static_cast<double>(agent.agentClimb) / cellHeight);
    const double radiusCells = std::ceil(static_cast<double>(agent.agentRadius) / cellSize);
    for (double c : {heightCells, climbCells, radiusCells})
        if (!(c >= 0.0 && c <= 255.0)) {
            error = "the agent spans more than 255 cells; make cellSize and cellHeight larger";
            return nullptr;
        }
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int ntris = static_cast<int>(geometry.TriangleCount());

    rcConfig cfg{};
    cfg.cs = cellSize;
    cfg.ch = cellHeight;
    cfg.walkableSlopeAngle = agent.agentSlope;
    cfg.walkableHeight = static_cast<int>(heightCells);
    cfg.walkableClimb = static_cast<int>(climbCells);
    cfg.walkableRadius = static_cast<int>(radiusCells);
    // Recast counts this length in cells: 12 units in cells of 0.25 make 48.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(geometry.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the highest surface for the agent to stand.
    cfg.bmax[1] += agent.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // With its state off the context neither logs nor times, so `error` is what tells of a
    // failure.
    rcContext ctx(false);
    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid ||
        !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the heightfield";
        return nullptr;
    }

    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), nverts,
                            geometry.triangles.data(), ntris, areas.data());
    // Must follow the slope marking, which would set the area again. These triangles are still
    // rasterized, so they act as obstacles without offering ground to walk on.
    for (int i = 0; i < ntris; ++i)
        if (!geometry.walkable[i]) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, geometry.triangles.data(), areas.data(),
                              ntris, *s.solid, cfg.walkableClimb)) {
        error = "rasterizing failed";
        return nullptr;
    }
    // This filter can make spans walkable while the next two only take walkability away. Run last,
    // it could bring back ledges and low gaps they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.chf = rcAllocCompactHeightfield();
    // Erosion comes before the regions so that the ground is already shrunk by the agent's radius:
    // a path may then follow a polygon's edge while the body stays clear of the wall.
    if (!s.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf) || !rcBuildDistanceField(&ctx, *s.chf) ||
        !rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building regions failed";
        return nullptr;
    }
    s.contours = rcAllocContourSet();
    if (!s.contours ||
        !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours)) {
        error = "building contours failed";
        return nullptr;
    }
    s.pmesh = rcAllocPolyMesh();
    if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.pmesh)) {
        error = "building polygons failed";
        return nullptr;
    }
    s.dmesh = rcAllocPolyMeshDetail();
    if (!s.dmesh || !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *s.dmesh)) {
        error = "building the detail mesh failed";
        return nullptr;
    }
    // Detour would refuse an empty mesh too, but its failure could not name the agent type.
    if (s.pmesh->npolys == 0) {
        error = "no surface is large enough for agent type '" + agent.name + "'";
        return nullptr;
    }
    // Detour's query filters pass over polygons that have no matching flag, so each one needs a
    // nonzero value.
    for (int i = 0; i < s.pmesh->npolys; ++i) {
        s.pmesh->areas[i] = 0;
        s.pmesh->flags[i] = 1;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = s.pmesh->verts;
    params.vertCount = s.pmesh->nverts;
    params.polys = s.pmesh->polys;
    params.polyAreas = s.pmesh->areas;
    params.polyFlags = s.pmesh->flags;
    params.polyCount = s.pmesh->npolys;
    params.nvp = s.pmesh->nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    // Detour takes these sizes in world units, not in the cells used for Recast.
    params.walkableHeight = agent.agentHeight;
    params.walkableRadius = agent.agentRadius;
    params.walkableClimb = agent.agentClimb;
    rcVcopy(params.bmin, s.pmesh->bmin);
    rcVcopy(params.bmax, s.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "Detour could not pack the mesh (too many vertices for one tile?)";
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds and frees it with itself.
    // Until then it belongs to this function, hence the dtFree on failure.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    return mesh;
}

// Hashes raw bytes, so the order of the triangles counts as well as their values. The agent type's
// name is part of the key, its id is not.
uint64_t NavMeshBuilder::Key(const NavBuildGeometry& geometry, const NavMeshBuildSettings& agent,
                             float cellSize, float cellHeight) {
    auto bytes = [](const auto& values) {
        return std::string_view(reinterpret_cast<const char*>(values.data()),
                                values.size() * sizeof(values[0]));
    };
    Hash64 h;
    h.Add(uint64_t{DT_NAVMESH_VERSION});
    h.AddPiece(bytes(geometry.vertices));
    h.AddPiece(bytes(geometry.triangles));
    h.AddPiece(bytes(geometry.walkable));
    h.AddPiece(agent.name);
    const float numbers[] = {agent.agentRadius, agent.agentHeight, agent.agentClimb,
                             agent.agentSlope,  cellSize,          cellHeight};
    h.AddPiece(std::string_view(reinterpret_cast<const char*>(numbers), sizeof numbers));
    return h.Value();
}

// Copies tile 0 alone, which is the whole mesh when it comes from Build() or Unpack(). The string
// is binary and may contain zero bytes; it is empty when the tile has no data.
std::string NavMeshBuilder::Pack(const dtNavMesh& mesh) {
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->data) return {};
    return std::string(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
}

NavMeshPtr NavMeshBuilder::Unpack(std::string_view bytes, std::string& error) {
    if (bytes.size() < sizeof(dtMeshHeader)) {
        error = "the mesh data is too short";
        return nullptr;
    }
    // The mesh needs its own copy: Detour writes links into the tile data and later releases it
    // with dtFree, so the memory must come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!data) {
        error = "out of memory for the mesh";
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
