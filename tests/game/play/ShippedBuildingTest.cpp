/*
 * Checks on the navigation meshes of each shipped level that customers can get in and out. The
 * level is built in a bare world with no frames stepped, and its own shop points, spawn points and
 * exits supply both ends of each walk. Walks in use one agent type and walks out another, and both
 * go through one helper that asks for a complete path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/customers/CustomerManager.h"
#include "game/level/LevelController.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "support/ShippedLevels.h"

namespace {

using engine::Vector3;

// Customers walk on the "Humanoid" mesh to a shop and on the "DownHumanoid" mesh out again. Every
// approach point of every shop, bought or not, must be reached from every spawn point, and
// every exit from every approach point, with complete paths that end on the point.
class ShippedBuildingTest : public testing::TestWithParam<std::string> {};

TEST_P(ShippedBuildingTest, EveryShopIsReachedFromTheStreetAndLeftToEveryExit) {
    game::RegisterAllTypes();
    // Installed before the level is built, so its components find an empty save.
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    {
        engine::World world;
        engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
        engine::DataErrors errors;
        auto level = library.LoadTemplate(GetParam(), &errors);
        ASSERT_TRUE(level) << errors.front().ToString();
        auto* controller = level->Instantiate(world)->GetComponent<game::LevelController>();
        ASSERT_TRUE(controller && controller->customerManager);
        const int in = engine::NavMesh::GetSettingsByIndex(0).agentTypeID;
        // Stays -1 when no agent type has the exit name, which the assertion below turns into a
        // clear failure. Settings are listed by index but named by id, so each index is first
        // turned into an id.
        int out = -1;
        for (int i = 0; i < engine::NavMesh::GetSettingsCount(); ++i)
            if (engine::NavMesh::GetSettingsNameFromID(engine::NavMesh::GetSettingsByIndex(i).agentTypeID) ==
                game::Store::ExitAgentType)
                out = engine::NavMesh::GetSettingsByIndex(i).agentTypeID;
        ASSERT_NE(out, -1);

        // An ASSERT inside a lambda returns from the lambda only, so one broken walk is reported
        // and the remaining ones are still tried.
        auto expectWalk = [](const Vector3& from, const Vector3& to, int agentType, const std::string& what) {
            engine::NavMeshHit start;
            // The start may lie up to 0.5 off the mesh and is moved onto it. The end is passed as
            // it is, and the last corner must come within 0.3 of it.
            ASSERT_TRUE(engine::NavMesh::SamplePosition(from, start, 0.5f, engine::NavMesh::AllAreas))
                << what;
            engine::NavMeshPath path;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(start.position, to, agentType, path)) << what;
            // Finding a path is not enough, as it may be a partial one that stops short.
            EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete) << what;
            EXPECT_LT(Vector3::Distance(path.corners().back(), to), 0.3f) << what;
        };
        std::vector<game::StoreController*> slots =
            controller->gameObject().GetComponentsInChildren<game::StoreController>(true);
        // Without a lower bound, a level that yielded no slots would pass with nothing checked.
        ASSERT_GE(slots.size(), 5u);
        for (game::StoreController* slot : slots) {
            ASSERT_TRUE(slot->store);
            const auto& points = slot->store->storePosList;
            // Each point costs one walk per spawn point and one per exit: three spawns and two
            // exits make five.
            for (size_t p = 0; p < points.size(); ++p) {
                const Vector3 at = points[p]->transform().Position();
                const std::string where = slot->gameObject().Name() + " point " + std::to_string(p);
                for (const auto& spawn : controller->customerManager->spawnPointList)
                    expectWalk(spawn->transform().Position(), at, in, spawn->Name() + " to " + where);
                for (const auto& exit : controller->exitPos)
                    expectWalk(at, exit->transform().Position(), out, where + " to " + exit->Name());
            }
        }
    }
    // Done after the inner block, so the world is destroyed while the save is still installed.
    engine::PlayerPrefs::SetStore(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedBuildingTest, testing::ValuesIn(storeys::test::ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the parameter is turned into a level name.
                             return storeys::test::LevelName(info.param);
                         });

}  // namespace
