/*
 * Checks that a touch controller keeps the level it is given and finds the main camera, and that
 * its movement block lasts as long as the interval set on it. The interval is written straight to
 * the public field and counted down by world steps of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"

using game::TouchController;

TEST(TouchController, InitializeKeepsTheLevelAndTheMainCamera) {
    engine::World world;
    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& levelObject = world.CreateGameObject("Level");
    auto& level = levelObject.AddComponent<game::LevelController>();
    auto& touch = world.CreateGameObject("Touch", &levelObject).AddComponent<TouchController>();

    EXPECT_EQ(touch.Initialize(level), &touch);
    EXPECT_EQ(touch.Level(), &level);
    EXPECT_EQ(touch.MainCamera(), &camera);
}

TEST(TouchController, MovementIsBlockedUntilTheIntervalRunsOut) {
    engine::World world;
    auto& touch = world.CreateGameObject("Touch").AddComponent<TouchController>();
    constexpr float Frame = 0.1f;
    world.Step(Frame);
    EXPECT_TRUE(touch.canMove);
    EXPECT_LT(touch.intervalTime, 0.0f);  // keeps counting below zero

    touch.intervalTime = 0.7f;
    for (int frame = 1; frame <= 6; ++frame) {
        world.Step(Frame);
        EXPECT_FALSE(touch.canMove) << "frame " << frame;
    }
    // Six steps leave about 0.1 s, so movement is still blocked. Two more follow because seven
    // subtractions of 0.1f from 0.7f need not land on exactly zero.
    touch.intervalTime = 0.7f;  // a new block starts the 0.7 s again
    for (int frame = 1; frame <= 6; ++frame) world.Step(Frame);
    EXPECT_FALSE(touch.canMove);
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_TRUE(touch.canMove);
}
