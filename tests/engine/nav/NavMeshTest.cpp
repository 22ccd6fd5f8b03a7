/*
 * Builds navigation meshes from boxes and checks the paths, nearest-point samples, error reports
 * and cached copies that come out of them. Most tests put the small level of navtest::BuildLevel
 * into a World of their own and then ask the static NavMesh functions, which take no world
 * argument, so the level has to be built before the first query. The log's verbose switch and the
 * cache folder are global too, and the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/BuildCache.h"
#include "engine/core/Log.h"
#include "engine/data/DataLibrary.h"
#include "engine/nav/NavAgentTypes.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestLevel.h"
#include "engine/nav/NavTypes.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

namespace {

// Drops y from both points, so a mesh surface lying slightly above or below the floor does not
// count as distance.
float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Indices run from 0 while the count is 2, so index 2 is the first one past the end and must give
// the ID -1 instead of failing. ID 7 belongs to no listed type.
TEST(NavMesh, AgentTypesAreListedInOrderAndNamedById) {
    engine::World world;
    NavMesh::SetAgentTypes(navtest::AgentTypes());
    ASSERT_EQ(NavMesh::GetSettingsCount(), 2);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(1).agentTypeID, navtest::DownHumanoid);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(2).agentTypeID, -1);
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(navtest::DownHumanoid), "DownHumanoid");
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(7), "");
}

// The start lies on the ground beneath the upper floor and the target on top of that floor, so a
// search that ignored height would take the two for neighbours.
TEST(NavMesh, PathClimbsTheRampToTheUpperFloor) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshPath path;
    const Vector3 target{-3, 4, 0};
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -2}, target, navtest::Humanoid, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Measured in all three axes: an end on the ground floor right below the target would be 4
    // away and fail.
    EXPECT_LT(Vector3::Distance(path.corners().back(), target), 0.2f);
    // It goes over the ramp: past its foot on the ground, then along the landing.
    bool rampFoot = false;
    bool landing = false;
    for (const Vector3& c : path.corners()) {
        // The ramp is 2.5 wide around x = 4.5, so it begins at x = 3.25, and its foot is at z =
        // -2.5. The flags gather over all corners, so the order in which the two places are passed
        // is not checked.
        rampFoot = rampFoot || (c.x > 3.2f && c.y < 0.5f && c.z < -2.0f);
        landing = landing || (c.x > 3.0f && c.y > 3.5f && c.z > 2.0f);
    }
    EXPECT_TRUE(rampFoot);
    EXPECT_TRUE(landing);
    // The straight line is sqrt(9 + 16 + 4), about 5.4, so a length above 15 proves the detour
    // over the ramp.
    EXPECT_GT(path.Length(), 15.0f);
}

TEST(NavMesh, SamplesNearbyPointsAndRejectsFarOnes) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshHit edge;
    // Asks for the mesh edge near the floor's border at z = -4 instead of assuming it, since the
    // agent's radius moves the edge inwards. The distances below count from the point found here.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -4}, edge, 1.0f, NavMesh::AllAreas));
    struct Case {
        float offMesh;
        bool found;
    };
    // With a search distance of 5, a point 3 off the edge is found and one 6 off is not. The upper
    // floor, 4 higher, is no nearer than 5 to either.
    for (Case c : {Case{3.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.offMesh);
        const Vector3 target{0, 0, edge.position.z - c.offMesh};
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(target, hit, 5.0f, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.distance, c.offMesh, 0.15f);
            EXPECT_LT(Vector3::Distance(hit.position, edge.position), 0.15f);
            EXPECT_EQ(hit.mask, 1);
        }
        // Off the mesh is no path target: callers resample first.
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, target, navtest::Humanoid, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    }
    // This point is on the mesh, as other tests show, so nothing but the empty area mask can make
    // the sample fail.
    NavMeshHit none;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, none, 1.0f, 0)) << "no area bit selected";
}

// The target is on the island's own mesh, so it is a valid point that merely has no connection.
// CalculatePath still returns true for a partial path, and callers have to read the status to tell
// it from a complete one.
TEST(NavMesh, UnreachableTargetGivesPartialPathToTheNearestReachablePoint) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {-20, 0, 0}, navtest::Humanoid, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    // The ground floor's west edge, eroded by the agent's radius.
    EXPECT_LT(Flat(path.corners().back(), {-5.5f, 0, 0}), 0.3f);
    // The bridge exists only for the other agent type.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {-20, 0, 0}, navtest::DownHumanoid, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

// ID 9 is missing from navtest::AgentTypes. The last sample repeats the same point with a known
// ID, which shows that the ID caused the failure and not the place.
TEST(NavMesh, NoMeshForAnUnknownAgentType) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, 9, path));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas, 9));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas, navtest::DownHumanoid));
}

TEST(NavMeshSurface, ReportsBadDesignerDataAndTheBuildTime) {
    engine::World world;
    engine::ScopedLogCapture log;
    // Kept so that the global switch can be restored below.
    bool verbose = engine::Log::Verbose();
    engine::Log::SetVerbose(true);
    engine::NavMeshSurface& surface = navtest::BuildLevel(world);
    // One mesh for each of the two agent types, from Ground, Upper, Landing, Island, Bridge and
    // Ramp.
    EXPECT_TRUE(log->Texts().back().find("built 2 navigation meshes from 6 boxes in") != std::string::npos)
        << log->Texts().back();

    navtest::AddBox(world, surface.gameObject(), "Typo", {0, 0, 0}, {1, 1, 1}, {"Humanoyd"});
    surface.BuildNavMesh();
    EXPECT_TRUE(log->Contains("NavWalkable on Typo: agentTypes: no agent type is named 'Humanoyd'"));

    auto types = std::make_shared<engine::NavAgentTypes>();
    types->agentTypes = navtest::AgentTypes();
    // Gives the second entry the ID of the first. The report must name the later of the two, hence
    // index 1 in the message.
    types->agentTypes[1].agentTypeID = navtest::Humanoid;
    surface.agentTypes = types;
    EXPECT_FALSE(surface.BuildNavMesh());
    EXPECT_TRUE(
        log->Contains("NavMeshSurface on Level: agentTypes: agentTypes/1/agentTypeID: 0 is used twice"));
    engine::Log::SetVerbose(verbose);
}

// Starts each case from a level that is fine and then spoils one value, so the single error can
// have no other cause.
TEST(NavMeshSurface, RefusesWhatItCannotBuildWithOneError) {
    struct Case {
        const char* name;
        float cellSize;
        Vector3 boxAt;
        Vector3 boxScale;
    };
    // 2147483648 is 2^31, one more than an int holds. 1e-45f rounds to the smallest float above
    // zero, so dividing by it overflows. 3e38f is close to the largest float, about 3.4e38. The
    // last case needs 1000 / 0.01 = 100000 cells along a side and 10^10 in all, too many to count
    // in 32 bits.
    const Case cases[] = {
        {"huge cells", 1e38f, {0, 0, 0}, {1, 1, 1}},
        {"cells past int range", 2147483648.0f, {0, 0, 0}, {1, 1, 1}},
        {"vanishing cells", 1e-45f, {0, 0, 0}, {1, 1, 1}},
        {"box far away", 0.2f, {3e38f, 0, 0}, {1, 1, 1}},
        {"box scaled up", 0.2f, {0, 0, 0}, {3e38f, 1, 3e38f}},
        {"grid too fine for the level", 0.01f, {0, 0, 0}, {1000, 1, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::NavMeshSurface& surface = navtest::BuildLevel(world);
        engine::NavWalkable& box = navtest::AddBox(world, surface.gameObject(), "Odd", c.boxAt, {1, 1, 1});
        box.transform().SetLocalScale(c.boxScale);
        surface.cellSize = c.cellSize;
        // Opened after BuildLevel, so the count covers the refused build alone.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(surface.BuildNavMesh());
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    }
}

TEST(NavMeshSurface, DesignerDataOutsideTheBuildRangeIsADataError) {
    engine::RegisterNavTypes();
    // The process ID keeps test runs going on at the same time out of each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("storeys-nav-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "levels");
    struct Case {
        std::string component;
        std::string path;
    };
    // Each path is relative to the component. 4294967296 is 2^32, which cut down to 32 bits would
    // become 0, the ID of a real agent type, so it has to be caught before it is narrowed.
    const Case cases[] = {
        {R"({"type": "NavMeshSurface", "cellSize": 1e38})", "/cellSize"},
        {R"({"type": "NavMeshSurface", "cellSize": 2147483648})", "/cellSize"},
        {R"({"type": "NavMeshSurface", "cellSize": 1e-45})", "/cellSize"},
        {R"({"type": "NavMeshSurface", "cellHeight": 0})", "/cellHeight"},
        {R"({"type": "NavMeshAgent", "agentTypeID": 4294967296})", "/agentTypeID"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the library reads it.
        std::ofstream(root / "levels" / "Level.json")
            << R"({"objects": [{"components": [)" + c.component + "]}]}";
        engine::DataLibrary library(root.string());
        engine::DataErrors errors = library.ValidateFile("levels/Level.json");
        // The surface also lacks its agent types here, which is an error of its own.
        auto range = std::find_if(errors.begin(), errors.end(), [&](const engine::DataError& e) {
            return e.path == "/objects/0/components/0" + c.path;
        });
        // Stops here when no such error exists, because the next line reads through the iterator.
        ASSERT_NE(range, errors.end()) << c.component;
        EXPECT_NE(range->message.find("out of range"), std::string::npos) << range->message;
    }
    std::filesystem::remove_all(root);
}

// The same sample is taken before and after the removal; the first proves that there was a mesh to
// lose.
TEST(NavMeshSurface, DestroyedSurfaceTakesItsMeshesAlong) {
    engine::World world;
    engine::NavMeshSurface& surface = navtest::BuildLevel(world);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
    world.DestroyImmediate(surface.gameObject());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
}

TEST(NavMeshSurface, AMeshKeptByAnEarlierBuildAnswersLikeAFreshOneUntilTheBoxesChange) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "storeys-navmesh-cache";
    // Leftovers of an earlier run would let the first build read from the cache.
    std::filesystem::remove_all(folder);
    engine::BuildCache::SetFolder(folder.string());
    engine::ScopedLogCapture log;
    const bool verbose = engine::Log::Verbose();
    engine::Log::SetVerbose(true);
    // Appends the status as one more vector, so a single comparison covers the corners and the
    // status. From the ground to the island the path is partial for one agent type and complete
    // for the other, so mixed-up meshes would show.
    auto corners = [](int agentType) {
        NavMeshPath path;
        NavMesh::CalculatePath({0, 0, -2}, {-20, 0, 0}, agentType, path);
        std::vector<Vector3> out = path.corners();
        out.push_back({static_cast<float>(path.status()), 0, 0});
        return out;
    };
    std::vector<Vector3> fresh[2];
    {
        engine::World world;
        navtest::BuildLevel(world);
        EXPECT_EQ(log->Texts().back().find("cache"), std::string::npos) << log->Texts().back();
        fresh[0] = corners(navtest::Humanoid);
        fresh[1] = corners(navtest::DownHumanoid);
    }
    {
        engine::World world;
        engine::NavMeshSurface& surface = navtest::BuildLevel(world);
        EXPECT_NE(log->Texts().back().find("(2 taken from the cache)"), std::string::npos)
            << log->Texts().back();
        // Compared without tolerance: a mesh read back must give exactly the same corners as the
        // one just built.
        EXPECT_EQ(corners(navtest::Humanoid), fresh[0]);
        EXPECT_EQ(corners(navtest::DownHumanoid), fresh[1]);

        // A box more is a different level: built again, and the new box is walkable.
        navtest::AddBox(world, surface.gameObject(), "Extra", {-20, -0.1f, 6}, {4, 0.2f, 8});
        ASSERT_TRUE(surface.BuildNavMesh());
        EXPECT_EQ(log->Texts().back().find("cache"), std::string::npos) << log->Texts().back();
        // The new box covers z from 2 to 10, while the island ended at z = 2. A hit within 0.5 of
        // z = 9 can thus come from the new box alone.
        NavMeshHit hit;
        EXPECT_TRUE(
            NavMesh::SamplePosition({-20, 0, 9}, hit, 0.5f, NavMesh::AllAreas, navtest::DownHumanoid));
    }
    std::string error;
    // Bytes that are no packed mesh must be refused with a reason.
    EXPECT_FALSE(engine::NavMeshBuilder::Unpack(std::string(200, 'x'), error));
    EXPECT_FALSE(error.empty());
    engine::Log::SetVerbose(verbose);
    engine::BuildCache::SetFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace
