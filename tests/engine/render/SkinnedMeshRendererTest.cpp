/*
 * Checks blend shapes without a window: how a weight mixes base and shape vertices, and what an
 * index outside the list does.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

TEST(SkinnedMeshRendererTest, WeightsMoveVerticesBetweenBaseAndShape) {
    World world;
    auto& door = world.CreateGameObject("door").AddComponent<SkinnedMeshRenderer>();
    door.blendShapes.push_back({"open", {0.1f, 1, 1}, {0.45f, 0, 0}, 0});
    const Mesh& base = Mesh::Primitive(PrimitiveMesh::Box);
    // At x = -0.5 the full shape gives -0.5 * 0.1 + 0.45 = 0.40, and weight 50 lies halfway at
    // -0.05. Weights 250 and -10 act like 100 and 0.
    struct Case {
        float weight;
        float expectedX;  // of the base vertex at x = -0.5
    } cases[] = {{0, -0.5f}, {50, -0.05f}, {100, 0.40f}, {250, 0.40f}, {-10, -0.5f}};
    for (const Case& c : cases) {
        door.SetBlendShapeWeight(0, c.weight);
        Mesh blended = door.BlendedMesh();
        ASSERT_EQ(blended.vertices.size(), base.vertices.size());
        for (size_t i = 0; i < base.vertices.size(); ++i) {
            if (base.vertices[i].position.x < 0) {
                EXPECT_NEAR(blended.vertices[i].position.x, c.expectedX, 1e-4f) << "weight " << c.weight;
            }
        }
    }
    // The last case set -10, yet 0 is read back, so the limit is not confined to the blending.
    EXPECT_FLOAT_EQ(door.GetBlendShapeWeight(0), 0);
}

TEST(SkinnedMeshRendererTest, IndexOutOfRangeIsReportedAndChangesNothing) {
    World world;
    auto& door = world.CreateGameObject("door").AddComponent<SkinnedMeshRenderer>();
    // Starts at 30 rather than 0, so an untouched weight can be told from the 0 that a bad index
    // returns.
    door.blendShapes.push_back({"open", {1, 1, 1}, {}, 30});
    ScopedLogCapture capture;
    door.SetBlendShapeWeight(1, 80);
    door.SetBlendShapeWeight(-1, 80);
    EXPECT_EQ(capture->Count(LogType::Error), 2u);
    EXPECT_FLOAT_EQ(door.GetBlendShapeWeight(0), 30);
    EXPECT_FLOAT_EQ(door.GetBlendShapeWeight(3), 0);
}

}  // namespace
}  // namespace engine
