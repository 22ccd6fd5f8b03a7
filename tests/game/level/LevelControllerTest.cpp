/*
 * Checks that a level moves the far end of the camera's dolly track to the marker of the last
 * floor in its list whose stairs are open. The fixture wires a game manager, a camera track and
 * three floors by hand. The tests then set the stairs' flags and read back the track's second
 * waypoint. One test calls SetCamPath directly; the other steps the world until the level's own
 * start does the same after its delay.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/World.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/vcam/DollyTrack.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/Stairs.h"

namespace {

using engine::Vector3;

// A game manager whose camera manager's track runs from the street to the ground floor, and a
// level of three floors.
class LevelControllerTest : public testing::Test {
protected:
    static constexpr Vector3 TrackStart{0, 2, -20};
    static constexpr Vector3 TrackEnd{0, 3.5f, -16};

    void SetUp() override {
        // The preferences store is static, so a fresh one keeps flags saved by one test out of the
        // next.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::GameObject& root = world.CreateGameObject("GameManager");
        auto& gameManager = root.AddComponent<game::GameManager>();
        auto& cameraManager =
            world.CreateGameObject("CameraManager", &root).AddComponent<game::CameraManager>();
        track = &world.CreateGameObject("Track", &root).AddComponent<engine::DollyTrack>();
        track->waypoints = {TrackStart, TrackEnd};
        cameraManager.camPath = track;
        gameManager.cameraManager = &cameraManager;

        engine::GameObject& levelObject = world.CreateGameObject("Level");
        level = &levelObject.AddComponent<game::LevelController>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& floorObject =
                world.CreateGameObject("Floor" + std::to_string(i), &levelObject);
            auto& floor = floorObject.AddComponent<game::Floor>();
            engine::GameObject& marker = world.CreateGameObject("PathPoint", &floorObject);
            // Markers stand at heights 3.5, 7.5 and 11.5; Marker() repeats this formula, so change
            // both together.
            marker.transform().SetPosition({0, 3.5f + 4.0f * i, -16});
            stairs[i] = &world.CreateGameObject("Stairs", &floorObject).AddComponent<game::Stairs>();
            stairs[i]->saveKey = "stairs-" + std::to_string(i);
            floor.PathTransform = &marker;
            floor.stair = stairs[i];
            level->floorList.push_back(&floor);
        }
    }

    Vector3 Marker(int floor) const { return {0, 3.5f + 4.0f * floor, -16}; }

    engine::World world;
    engine::DollyTrack* track = nullptr;
    game::LevelController* level = nullptr;
    std::array<game::Stairs*, 3> stairs{};
};

TEST_F(LevelControllerTest, TrackReachesTheLastOpenFloorInListOrder) {
    struct Case {
        std::array<bool, 3> open;
        Vector3 waypoint;
    };
    // A closed floor in between does not stop the search: with floors 0 and 2 open, the end goes
    // to height 11.5.
    const Case cases[] = {
        {{true, false, true}, Marker(2)},
        {{true, true, false}, Marker(1)},
        {{false, false, false}, TrackEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open[0] << c.open[1] << c.open[2]);
        // SetCamPath writes into this same track, so without the reset the last case would still
        // hold Marker(1) from the case before.
        track->waypoints = {TrackStart, TrackEnd};
        for (int i = 0; i < 3; ++i) stairs[i]->SetHasUnlocked(c.open[i]);
        level->SetCamPath();
        EXPECT_EQ(track->WaypointPosition(0), TrackStart);
        EXPECT_LT(Vector3::Distance(track->WaypointPosition(1), c.waypoint), 1e-4f);
    }
}

TEST_F(LevelControllerTest, StartMovesTheTrackAfterSevenTenthsOfASecond) {
    // One floor is open by default and one by a saved flag, so both routes are in place before the
    // first frame.
    stairs[0]->UnlockedByDefault = true;
    stairs[2]->SetHasUnlocked(true);
    track->waypoints = {TrackStart, {0, 0, 0}};
    // Start runs in frame 1 (time 1/60 s); 0.7 s later is frame 43.
    for (int frame = 1; frame < 43; ++frame) world.Step(1.0f / 60.0f);
    // 42 frames have run, one short of 1/60 + 0.7 s = 43/60 s.
    EXPECT_EQ(track->WaypointPosition(1), Vector3(0, 0, 0));
    EXPECT_TRUE(stairs[0]->HasUnlocked()) << "stairs bought by default save the flag";
    world.Step(1.0f / 60.0f);
    EXPECT_LT(Vector3::Distance(track->WaypointPosition(1), Marker(2)), 1e-4f);
}

}  // namespace
