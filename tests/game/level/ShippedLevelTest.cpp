/*
 * Loads the shipped buildings through the data library and checks them as the game would use them.
 * For each building in the list the fixture instantiates the level into a world, and the tests
 * then look at its floors and query the navigation mesh, walking simulated agents over it. NavMesh
 * is reached through static calls, so the queries depend on the level having been instantiated
 * first. Two tests stand outside the fixture: one scans the raw JSON for signs, the other starts
 * the level manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/input/TouchController.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "support/ShippedLevels.h"

namespace {

using engine::Vector3;

// Each building of the shipped level list.
class ShippedLevelTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        // An empty store in memory for each test, so that no saved progress changes the level and
        // nothing is written to real preferences.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::DataErrors errors;
        auto level = library.LoadTemplate(GetParam(), &errors);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // controller without checking it.
        ASSERT_TRUE(level) << errors[0].ToString();
        engine::GameObject* root = level->Instantiate(world);
        ASSERT_TRUE(root);
        controller = root->GetComponent<game::LevelController>();
        ASSERT_TRUE(controller);
    }

    engine::World world;
    engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
    // Points into world, which owns the object.
    game::LevelController* controller = nullptr;
};

TEST_P(ShippedLevelTest, FloorsHaveStairsAndCameraMarkers) {
    ASSERT_GE(controller->floorList.size(), 3u);
    for (size_t i = 0; i < controller->floorList.size(); ++i) {
        SCOPED_TRACE(i);
        game::Floor* floor = controller->floorList[i].Get();
        ASSERT_TRUE(floor && floor->stair && floor->PathTransform);
        // The top floor's stop stands higher, so that the roof and its sign show above it.
        const float above = i + 1 == controller->floorList.size() ? 11.8f : 9.7f;
        // Floors are 4 m apart, so with three floors the stops stand at 9.7, 13.7 and 11.8 + 8 =
        // 19.8.
        EXPECT_EQ(floor->PathTransform->transform().Position(), Vector3(0, above + 4.0f * i, -28.4f));
        EXPECT_EQ(floor->stair->UnlockedByDefault, i == 0) << "only the ground floor is open from the start";
        // Compares each pair of floors once and no floor with itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(floor->stair->saveKey, controller->floorList[j]->stair->saveKey);
    }
    EXPECT_GE(controller->exitPos.size(), 1u);
    EXPECT_TRUE(controller->touchController);
}

TEST_P(ShippedLevelTest, EveryFloorAndExitIsReachableFromTheStreetForBothAgentTypes) {
    ASSERT_EQ(engine::NavMesh::GetSettingsCount(), 2);
    const Vector3 street{0, 0, -10};
    std::vector<Vector3> targets;
    // The middle of each floor at its own height: 0, 4, 8 and so on.
    for (size_t i = 0; i < controller->floorList.size(); ++i) targets.push_back({0, 4.0f * i, 0});
    for (const auto& exit : controller->exitPos) targets.push_back(exit->transform().Position());
    for (int index = 0; index < engine::NavMesh::GetSettingsCount(); ++index) {
        // Path queries take the agent type's ID, which need not equal its index in the settings.
        int agentType = engine::NavMesh::GetSettingsByIndex(index).agentTypeID;
        for (const Vector3& target : targets) {
            SCOPED_TRACE(testing::Message() << engine::NavMesh::GetSettingsNameFromID(agentType) << " to "
                                            << target.x << ", " << target.y << ", " << target.z);
            engine::NavMeshPath path;
            // A successful call alone is not enough. The status has to say that the path is
            // complete, and its last corner has to lie within 0.3 m of the target, so a path that
            // ends nearby doesn't pass.
            ASSERT_TRUE(engine::NavMesh::CalculatePath(street, target, agentType, path));
            EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
            EXPECT_LT(Vector3::Distance(path.corners().back(), target), 0.3f);
        }
    }
}

TEST_P(ShippedLevelTest, WallsKeepAgentsInside) {
    // From inside by the left wall to the street beyond it: the way leads out by the open front.
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-7, 0, 0}, {-10, 0, -6}, 0, path));
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
    const auto& corners = path.corners();
    // Corners are joined by straight lines, so each stretch is sampled in steps of a twentieth.
    // Checking the corners alone would miss a line that cuts through the wall between two of them.
    for (size_t i = 1; i < corners.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], t);
            // Only points behind the front of the building are held to the wall. A sample at x =
            // -9, z = -6 is out on the street and passes, while x = -9, z = 0 would fail.
            if (p.z > -4.0f) {
                EXPECT_GT(p.x, -7.8f) << "through the wall at z = " << p.z;
            }
        }
    engine::NavMeshHit hit;
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 4.6f}, hit, 0.5f, engine::NavMesh::AllAreas))
        << "nothing walkable behind the back wall";
}

TEST_P(ShippedLevelTest, AgentsSentFromTheStreetToAnyFloorArriveAndNeverStandWithAPath) {
    // Rounds of five agents, as customers come: from random street points to random points of
    // the floors. An agent may never stand still while it holds a path.
    constexpr float step = 1.0f / 60.0f;
    // A fixed seed makes each run draw the same journeys, so the round named in a failure can be
    // played again.
    engine::Random::InitState(1);
    // The agent belongs to the world, and the pointer is good until the end of the round, when its
    // object is destroyed.
    struct Walker {
        engine::NavMeshAgent* agent;
        Vector3 start;
        Vector3 target;
        float stillFor = 0.0f;
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<Walker> walkers;
        for (int i = 0; i < 5; ++i) {
            const Vector3 start{engine::Random::Range(-9.5f, 9.5f), 0.0f,
                                engine::Random::Range(-11.5f, -4.5f)};
            const int floor = engine::Random::Range(0, static_cast<int>(controller->floorList.size()));
            const Vector3 wanted{engine::Random::Range(-7.5f, 7.5f), 4.0f * floor,
                                 engine::Random::Range(-3.5f, 3.5f)};
            engine::NavMeshHit hit;
            // A point with no mesh within 1 m is skipped, so a round may have fewer than five
            // agents. The agent is sent to the sampled position and not to the wanted one, and the
            // arrival is measured against it.
            if (!engine::NavMesh::SamplePosition(wanted, hit, 1.0f, engine::NavMesh::AllAreas)) continue;
            auto& go = world.CreateGameObject("agent");
            auto& agent = go.AddComponent<engine::NavMeshAgent>();
            ASSERT_TRUE(agent.Warp(start));
            ASSERT_TRUE(agent.SetDestination(hit.position));
            walkers.push_back({&agent, start, hit.position});
        }
        // At most 2400 frames, or 40 simulated seconds. An agent still on its way by then is
        // caught by the hasPath check after the loop.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            world.Step(step);
            bool moving = false;
            for (Walker& w : walkers) {
                if (!w.agent->hasPath()) continue;
                moving = true;
                // Counts unbroken standing only: a single frame at 0.05 m/s or more sets it back
                // to zero. Short stops, as when agents meet, are allowed up to one second, or
                // about 60 frames.
                w.stillFor = w.agent->velocity().Magnitude() < 0.05f ? w.stillFor + step : 0.0f;
                ASSERT_LT(w.stillFor, 1.0f)
                    << "round " << round << " from " << w.start.x << ", " << w.start.z << " to " << w.target.x
                    << ", " << w.target.y << ", " << w.target.z << ": standing at "
                    << w.agent->transform().Position().x << ", " << w.agent->transform().Position().y << ", "
                    << w.agent->transform().Position().z << " with " << w.agent->remainingDistance()
                    << " m to go";
            }
            if (!moving) break;
        }
        for (Walker& w : walkers) {
            EXPECT_FALSE(w.agent->hasPath());
            // Within the mesh's height detail of the sampled point, on the ramps too.
            const Vector3 at = w.agent->transform().Position();
            // Measured on the ground plane to 5 cm. Height is checked separately with a wider
            // margin.
            EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {w.target.x, 0, w.target.z}), 0.05f)
                << "round " << round << " to " << w.target.x << ", " << w.target.y << ", " << w.target.z
                << ": stopped at " << at.x << ", " << at.y << ", " << at.z;
            EXPECT_NEAR(at.y, w.target.y, 0.3f);
            // Comes after the checks, which still read the agent, and clears the floor so that the
            // next round's agents don't meet this one.
            world.DestroyImmediate(w.agent->gameObject());
        }
    }
}

// Each level path becomes a set of tests of its own. The name function has to give distinct names
// made of letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, testing::ValuesIn(storeys::test::ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return storeys::test::LevelName(info.param);
                         });

// A sign draws a random one of its pictures each start: the walls look the same every start
// only with one picture per sign, and like posters only with pictures that fill the sign.
TEST(ShippedSigns, EveryWallSignShowsOneOpaquePicture) {
    int signs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STOREYS_SOURCE_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // The last two arguments make a malformed file throw and let comments in the JSON pass.
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, true, true);
        // A std::function, because the lambda has to call itself for nested nodes.
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
            // The object check comes first, since value() throws on anything else. Objects without
            // a type give an empty string and are passed over.
            if (node.is_object() && node.value("type", "") == "SignBoard") {
                ++signs;
                SCOPED_TRACE(entry.path().string());
                // Inside the lambda a failed ASSERT leaves only this call, so this node's children
                // are skipped and the scan goes on with the others.
                ASSERT_EQ(node["iconList"].size(), 1u) << node.dump();
                engine::ProceduralTexture picture;
                ASSERT_TRUE(engine::ProceduralTexture::Generate(node["iconList"][0], picture));
                // Pixels are four bytes each with alpha last, so this reads bytes 3, 7, 11 and so
                // on.
                for (size_t i = 3; i < picture.rgba.size(); i += 4)
                    ASSERT_EQ(picture.rgba[i], 255) << node.dump();
            }
            if (node.is_structured())
                for (const auto& child : node) visit(child);
        };
        visit(doc);
    }
    // Without this the test would pass if the scan found no sign at all.
    EXPECT_GT(signs, 0);
}

TEST(ShippedLevelManager, CreatesTheFirstLevelWithItsNavigation) {
    game::RegisterAllTypes();
    // With an empty store there is no saved progress, so the manager has to begin with the first
    // level.
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    engine::World world;
    engine::DataLibrary library{STOREYS_SOURCE_DATA_DIR};
    engine::DataErrors errors;
    auto managerTemplate = library.LoadTemplate("levels/LevelManager.json", &errors);
    ASSERT_TRUE(managerTemplate) << errors[0].ToString();
    auto* manager = managerTemplate->Instantiate(world)->GetComponent<game::LevelManager>();
    ASSERT_TRUE(manager);
    manager->Initialize();
    ASSERT_TRUE(manager->currentLevel());
    EXPECT_EQ(manager->currentLevelData.levelId, "Level 1");
    engine::NavMeshHit hit;
    // The third floor lies at 2 × 4 = 8 m. With a reach of 0.5 m the floor below at 4 m can't
    // answer instead. The world hasn't been stepped since Initialize, so the mesh has to be there
    // already.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 8, 0}, hit, 0.5f, engine::NavMesh::AllAreas))
        << "the top floor is walkable as soon as the level exists";
}

}  // namespace
