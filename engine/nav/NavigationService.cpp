/*
 * Keeps one Detour mesh with its query object per agent type and answers placement, sampling, path
 * and movement questions on them. SetMesh installs an entry and RemoveMeshes drops those of an
 * owner; both move the generation on so that holders of polygon refs know to place themselves
 * again. An agent typically gets a ref from FindPlacement and passes it to MoveAlongSurface, which
 * updates it at each step. The const questions still write to the cached filter and to Detour's
 * query state, so calls on one service must not overlap.
 */
#include "engine/nav/NavigationService.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Bounds both the polygons of a path and the corners of its straightened line.
constexpr int MaxPathPolys = 512;
// The size of each query's search pool, and also of the list of reachable polygons in
// CalculatePath. Detour accepts at most 65535 here.
constexpr int MaxQueryNodes = 4096;

// Detour lets a polygon through when its flags share a bit with the include flags, so the mask
// selects areas only as far as the builder gave polygons matching flags. Only the low 16 bits
// count: -1 becomes 0xffff, which admits a polygon with any flag set.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

// The height Detour's getPolyHeight gives at `pos`, known to lie over the polygon: the first
// detail triangle that holds it. False when none does (a point on an edge), which Detour then
// settles from the detail edges.
bool DetailHeight(const dtMeshTile& tile, const dtPoly& poly, const float* pos, float& height) {
    if (!tile.detailMeshes) return false;
    // The index comes from the polygon's address, so `poly` must be a reference into this tile's
    // own array and not a copy.
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (int j = 0; j < detail.triCount; ++j) {
        // Each triangle takes four bytes: three vertex indices and one of flags. Indices below
        // vertCount are the polygon's corners, the rest are extra detail points. With 4 corners,
        // index 5 means detail vertex vertBase + 1.
        const unsigned char* t = &tile.detailTris[(detail.triBase + j) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = t[k] < poly.vertCount ? &tile.verts[poly.verts[t[k]] * 3]
                                         : &tile.detailVerts[(detail.vertBase + (t[k] - poly.vertCount)) * 3];
        if (dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], height)) return true;
    }
    return false;
}

}  // namespace

// One agent type's mesh with what is needed to query it. The query points at the mesh without
// owning it; the destructor body frees the query before the mesh member goes, and it copes with a
// null query from a failed SetMesh.
struct NavigationService::Entry {
    ObjectId owner;
    int agentTypeID = 0;
    NavMeshPtr mesh;
    dtNavMeshQuery* query = nullptr;
    ~Entry() { dtFreeNavMeshQuery(query); }

    // Agents ask with the same mask frame after frame, so the last filter made is kept.
    const dtQueryFilter& Filter(int areaMask) const {
        // hasFilter is needed because 0 is itself a possible mask: without it, a first call with
        // mask 0 would get Detour's default filter, which lets polygons through. The reference
        // returned changes with the next call for another mask.
        if (!hasFilter || filterMask != areaMask) {
            filter = MakeFilter(areaMask);
            filterMask = areaMask;
            hasFilter = true;
        }
        return filter;
    }
    mutable dtQueryFilter filter;
    mutable int filterMask = 0;
    mutable bool hasFilter = false;

    // Per tile and polygon: the height of a polygon whose corners and detail points all lie at
    // one height (a floor), NaN for any other. Its surface is that height everywhere, which
    // spares an agent's every step the search through its detail triangles.
    std::vector<std::vector<float>> flat;
    // Null means "not known to be flat", and the caller must then work the height out. The salt is
    // not compared, so the ref has to be a current one of this mesh.
    const float* FlatHeight(PolyRef ref) const {
        unsigned int salt = 0, tile = 0, poly = 0;
        mesh->decodePolyId(static_cast<dtPolyRef>(ref), salt, tile, poly);
        if (tile >= flat.size() || poly >= flat[tile].size() || std::isnan(flat[tile][poly])) return nullptr;
        return &flat[tile][poly];
    }
};

namespace {

// Indexed by tile and then polygon, as decodePolyId splits a ref. Unused tile slots keep an empty
// list, which FlatHeight's range check turns into null.
std::vector<std::vector<float>> FlatHeights(const dtNavMesh& mesh) {
    std::vector<std::vector<float>> flat(static_cast<size_t>(mesh.getMaxTiles()));
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        std::vector<float>& heights = flat[static_cast<size_t>(t)];
        heights.assign(static_cast<size_t>(tile->header->polyCount), std::numeric_limits<float>::quiet_NaN());
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0 || !tile->detailMeshes) continue;
            // Heights are compared exactly, so the shortcut never replaces a slight slope: corners
            // at 0.2 with one detail point at 0.3 leave the polygon NaN. NaN is the marker because
            // any ordinary number, 0 included, could be a floor's height.
            const float y = tile->verts[poly.verts[0] * 3 + 1];
            bool level = true;
            for (int v = 1; v < poly.vertCount && level; ++v) level = tile->verts[poly.verts[v] * 3 + 1] == y;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (unsigned v = 0; v < detail.vertCount && level; ++v)
                level = tile->detailVerts[(detail.vertBase + v) * 3 + 1] == y;
            if (level) heights[static_cast<size_t>(p)] = y;
        }
    }
    return flat;
}

}  // namespace

NavigationService::NavigationService(World&) {}
NavigationService::~NavigationService() = default;

// The pointer leads into the service's own list and is good only until the types are set again.
const NavMeshBuildSettings* NavigationService::FindAgentType(int agentTypeID) const {
    for (const NavMeshBuildSettings& s : agentTypes_)
        if (s.agentTypeID == agentTypeID) return &s;
    return nullptr;
}

bool NavigationService::SetMesh(ObjectId owner, int agentTypeID, NavMeshPtr mesh) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->agentTypeID = agentTypeID;
    entry->query = dtAllocNavMeshQuery();
    // The query is tried before anything is replaced, so on failure the type keeps its old mesh
    // and the generation stands still.
    if (!entry->query || dtStatusFailed(entry->query->init(mesh.get(), MaxQueryNodes))) return false;
    entry->mesh = std::move(mesh);
    entry->flat = FlatHeights(*entry->mesh);
    // Replaces by type, whoever the owner was. If a second surface builds the same type, the first
    // one's later RemoveMeshes no longer touches it.
    std::erase_if(meshes_, [agentTypeID](const auto& e) { return e->agentTypeID == agentTypeID; });
    meshes_.push_back(std::move(entry));
    ++generation_;
    return true;
}

void NavigationService::RemoveMeshes(ObjectId owner) {
    // Moves on only when something was removed, so agents are not sent to place themselves again
    // for nothing.
    if (std::erase_if(meshes_, [owner](const auto& e) { return e->owner == owner; }) > 0) ++generation_;
}

const NavigationService::Entry* NavigationService::Find(int agentTypeID) const {
    for (const auto& e : meshes_)
        if (e->agentTypeID == agentTypeID) return e.get();
    return nullptr;
}

// These are half sizes, reaching this far each way from the position. Radius 0.3 and height 2 give
// {1, 2, 1}, a box 2 wide and 4 tall; radius 0.8 gives 1.6 across. The defaults serve a type whose
// settings are no longer listed.
Vector3 NavigationService::PlacementExtents(int agentTypeID) const {
    const NavMeshBuildSettings* s = FindAgentType(agentTypeID);
    float radius = s ? s->agentRadius : 0.5f;
    float height = s ? s->agentHeight : 2.0f;
    float across = std::max(1.0f, 2.0f * radius);
    return {across, height, across};
}

bool NavigationService::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                       int areaMask, int agentTypeID) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float best = std::numeric_limits<float>::infinity();
    for (const auto& e : meshes_) {
        if (agentTypeID != AnyAgentType && e->agentTypeID != agentTypeID) continue;
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour reports success with a zero ref when the box holds no polygon, so both are
        // tested. Passing &source.x relies on x, y and z lying next to each other as three floats.
        if (dtStatusFailed(
                e->query->findNearestPoly(&source.x, extents, &e->Filter(areaMask), &ref, nearest)) ||
            !ref)
            continue;
        float distance = Vector3::Distance(source, ToVector(nearest));
        // Detour searches a cube, so its corners are cut off here: with maxDistance 1, a point 0.9
        // away on two axes is about 1.27 away and is dropped. On a tie the earlier mesh wins.
        if (distance > maxDistance || distance >= best) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        e->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        best = distance;
        hit.position = ToVector(nearest);
        hit.distance = distance;
        hit.mask = 1 << poly->getArea();
        hit.hit = true;
    }
    return hit.hit;
}

bool NavigationService::FindPlacement(int agentTypeID, const Vector3& position, int areaMask, PolyRef& ref,
                                      Vector3& onMesh) const {
    // Cleared first, so a failed search leaves a ref that IsValid and MoveAlongSurface refuse;
    // onMesh is left untouched.
    ref = 0;
    const Entry* e = Find(agentTypeID);
    if (!e) return false;
    const dtQueryFilter& filter = e->Filter(areaMask);
    Vector3 extents = PlacementExtents(agentTypeID);
    dtPolyRef found = 0;
    float nearest[3];
    if (dtStatusFailed(e->query->findNearestPoly(&position.x, &extents.x, &filter, &found, nearest)) ||
        !found)
        return false;
    ref = found;
    onMesh = ToVector(nearest);
    return true;
}

// Tells that the ref names some polygon of the present mesh. After a mesh is replaced an old ref
// may fit the new one by chance, so holders must compare Generation() too.
bool NavigationService::IsValid(int agentTypeID, PolyRef ref) const {
    const Entry* e = Find(agentTypeID);
    return e && ref && e->mesh->isValidPolyRef(ref);
}

bool NavigationService::CalculatePath(const Vector3& from, const Vector3& to, int agentTypeID, int areaMask,
                                      NavMeshPath& path) const {
    // Cleared before any test, so no corners of an earlier path survive a failure.
    path.ClearCorners();
    const Entry* e = Find(agentTypeID);
    PolyRef startRef = 0;
    PolyRef endRef = 0;
    Vector3 start;
    Vector3 end;
    if (!e || !FindPlacement(agentTypeID, from, areaMask, startRef, start) ||
        !FindPlacement(agentTypeID, to, areaMask, endRef, end))
        return false;

    const dtQueryFilter& filter = e->Filter(areaMask);
    dtPolyRef polys[MaxPathPolys];
    int npolys = 0;
    dtStatus status =
        e->query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, MaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;

    // Detour also succeeds when it cannot reach the end, and then the last polygon is another one.
    // This is decided now because the second search below overwrites polys.
    bool partial = polys[npolys - 1] != endRef;
    Vector3 target = end;
    if (partial) {
        // Detour stops where its search heuristic did best, which need not be the reachable
        // point nearest the target: look through every reachable polygon for that point.
        std::vector<dtPolyRef> reachable(MaxQueryNodes);
        int nreachable = 0;
        e->query->findPolysAroundCircle(startRef, &start.x, std::numeric_limits<float>::max(), &filter,
                                        reachable.data(), nullptr, nullptr, &nreachable, MaxQueryNodes);
        // Detour's own choice is the starting candidate, so there is a target even if the list
        // comes back empty, and only a strictly nearer point replaces it.
        dtPolyRef best = polys[npolys - 1];
        float closest[3];
        e->query->closestPointOnPoly(best, &end.x, closest, nullptr);
        target = ToVector(closest);
        float bestDistance = Vector3::Distance(target, end);
        for (int i = 0; i < nreachable; ++i) {
            e->query->closestPointOnPoly(reachable[i], &end.x, closest, nullptr);
            float distance = Vector3::Distance(ToVector(closest), end);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = reachable[i];
                target = ToVector(closest);
            }
        }
        status =
            e->query->findPath(startRef, best, &start.x, &target.x, &filter, polys, &npolys, MaxPathPolys);
        if (dtStatusFailed(status) || npolys == 0) return false;
    }
    float straight[MaxPathPolys * 3];
    int ncorners = 0;
    if (dtStatusFailed(e->query->findStraightPath(&start.x, &target.x, polys, npolys, straight, nullptr,
                                                  nullptr, &ncorners, MaxPathPolys)) ||
        ncorners == 0)
        return false;
    path.Set(partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete, straight, ncorners);
    return true;
}

bool NavigationService::MoveAlongSurface(int agentTypeID, PolyRef& ref, const Vector3& from,
                                         const Vector3& to, int areaMask, Vector3& result) const {
    const Entry* e = Find(agentTypeID);
    if (!e || !ref) return false;
    float moved[3];
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Most steps end on the polygon they start on. Detour's search begins with that very test
    // and then answers `to` itself, so asking it first gives the same point at a fraction of
    // the cost.
    float verts[DT_VERTS_PER_POLYGON * 3];
    bool inside = false;
    // The checked lookup fails on a stale ref and `inside` stays false. Points that are not finite
    // also skip the shortcut, so that Detour's own handling of them decides.
    if (dtStatusSucceed(e->mesh->getTileAndPolyByRef(static_cast<dtPolyRef>(ref), &tile, &poly)) &&
        poly->getType() == DT_POLYTYPE_GROUND && dtVisfinite(&from.x) && dtVisfinite(&to.x)) {
        for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
        inside = dtPointInPolygon(&to.x, verts, poly->vertCount);
    }
    if (inside) {
        dtVcopy(moved, &to.x);
    } else {
        constexpr int MaxVisited = 16;
        dtPolyRef visited[MaxVisited];
        int nvisited = 0;
        if (dtStatusFailed(e->query->moveAlongSurface(static_cast<dtPolyRef>(ref), &from.x, &to.x,
                                                      &e->Filter(areaMask), moved, visited, &nvisited,
                                                      MaxVisited)))
            return false;
        // The visited list runs from the start polygon onwards, so its last entry is where the
        // move ended and becomes the agent's new polygon.
        if (nvisited > 0) ref = visited[nvisited - 1];
    }
    float height = 0.0f;
    // Tries the cheapest source first: the stored flat height, then the detail triangles, then
    // Detour. tile and poly describe the starting polygon, so DetailHeight is asked only when the
    // move stayed inside it. If none answers, the height already in `moved` stands.
    if (const float* level = e->FlatHeight(ref))
        moved[1] = *level;
    else if ((inside && DetailHeight(*tile, *poly, moved, height)) ||
             dtStatusSucceed(e->query->getPolyHeight(static_cast<dtPolyRef>(ref), moved, &height)))
        moved[1] = height;
    result = ToVector(moved);
    return true;
}

}  // namespace engine
