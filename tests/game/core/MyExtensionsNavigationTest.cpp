/*
 * Samples a point on the edge of the test level's walkable mesh, places starts beyond it and
 * compares where the two snapping functions put them. From 1.5 units off both land on the edge;
 * from 2.5 units both keep the start and warn.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavTestLevel.h"
#include "game/core/MyExtensions.h"

namespace {

using engine::Vector3;
using game::MyExtensions;

TEST(MyExtensionsNavigation, SnapsWithinTwoUnitsOtherwiseWarnsAndKeepsThePosition) {
    engine::World world;
    navtest::BuildLevel(world);
    engine::NavMeshHit edge;
    ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 0, -4}, edge, 1.0f, engine::NavMesh::AllAreas));

    struct Case {
        float offMesh;
        bool moved;
    };
    for (Case c : {Case{1.5f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.offMesh);
        engine::ScopedLogCapture log;
        // Measured from the sampled edge, so the distances hold wherever exactly the mesh ends.
        const Vector3 start{0, 0, edge.position.z - c.offMesh};
        engine::GameObject& customer = world.CreateGameObject("Customer");
        customer.transform().SetPosition(start);

        EXPECT_EQ(&MyExtensions::SampleTransformPosition(customer), &customer);
        Vector3 expected = c.moved ? edge.position : start;
        EXPECT_LT(Vector3::Distance(customer.transform().Position(), expected), 0.05f);
        EXPECT_LT(Vector3::Distance(MyExtensions::SamplePosition(start), expected), 0.05f);

        std::vector<std::string> warnings = log->Texts(engine::LogType::Warning);
        // A failed case warns twice: once for the object's call and once for the plain position's.
        EXPECT_EQ(warnings.size(), c.moved ? 0u : 2u);
        for (const std::string& w : warnings) EXPECT_EQ(w, "UnReachable Position Created On NavMesh");
    }
}

}  // namespace
