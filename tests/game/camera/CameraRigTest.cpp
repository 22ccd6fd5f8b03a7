#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/vcam/DollyBody.h"
#include "game/GameTypes.h"
#include "game/camera/CameraManager.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The building stands at the origin: floor i spans y in [4i, 4i + 4], x in [-8, 8] and z in
// [-4, 4], open towards -z. The level moves the track's end to (0, 9.7 + 4i, -28.4) for the last
// open floor i.
void ExpectFloorInView(const engine::Camera& camera, int floor) {
    for (float x : {-8.0f, 8.0f})
        for (float y : {4.0f * floor, 4.0f * floor + 4.0f})
            for (float z : {-4.0f, 4.0f}) {
                engine::Vector3 p = camera.WorldToScreenPoint({x, y, z});
                SCOPED_TRACE(testing::Message()
                             << "floor " << floor << " corner " << x << "," << y << "," << z);
                EXPECT_GT(p.z, 0.0f);
                EXPECT_GE(p.x, 0.0f);
                EXPECT_LE(p.x, static_cast<float>(engine::Screen::Width()));
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LE(p.y, static_cast<float>(engine::Screen::Height()));
            }
}

}  // namespace

TEST(CameraRig, TheDollyCameraFramesTheWholeFloorAtEitherEndOfItsTrack) {
    engine::ScopedLogCapture log;  // the rig runs without a game manager
    engine::Screen::Reset();
    game::RegisterAllTypes();
    engine::DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    engine::World world;
    engine::GameObject* rig = library.LoadTemplate("camera/CameraRig.json")->Instantiate(world);
    ASSERT_NE(rig, nullptr);
    auto* manager = rig->GetComponent<game::CameraManager>();
    ASSERT_NE(manager, nullptr);
    manager->Initialize();
    world.Step(Frame);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ExpectFloorInView(*camera, 0);

    // Four floors open: the far end of the track frames the top one.
    manager->camPath->SetWaypoint(1, {0, 9.7f + 4 * 3, -28.4f});
    manager->defaultVirtualCamera->gameObject().GetComponent<engine::DollyBody>()->pathPosition = 1.0f;
    world.Step(Frame);
    ExpectFloorInView(*camera, 3);
}
