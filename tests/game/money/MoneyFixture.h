/*
 * Builds the small game world that the money tests share. SetUp prepares the global services and
 * the camera; a test then calls StartGame if it needs the pools or the canvas, MakePile for the
 * pile, and Run to let time pass. The pointers below stay null until the helper that fills them
 * has run, so the order of these calls matters.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/input/TouchManager.h"
#include "game/level/StoreController.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/services/HapticManager.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIManager.h"

namespace game::test {

// A game manager with the money pool and the game's canvas below it, a main camera looking
// down at the origin, and one shop slot's pile there. Frames are 1/60 s.
class MoneyFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // Preferences, screen, random numbers and the haptic gate are global, so they are reset here
    // to keep one test from influencing the next. The fixed seed makes the random sequence
    // repeatable.
    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::Screen::Reset();
        engine::Random::InitState(5);
        HapticManager::ResetIntervalGate();
        RegisterAllTypes();
        library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataLibrary::SetDefault(library);
        MakeCamera();
    }
    void MakeCamera() {
        engine::GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 6, -8});
        // LookAt works from the current position, so the position is set first. The camera ends up
        // 10 units from the origin.
        camera.transform().LookAt({0, 0, 0});
        camera.AddComponent<engine::Camera>();
    }
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    // Starts the game manager with a money pool keeping at most `maxPoolSize` idle objects;
    // with `withPool` false the pools have no money record at all.
    void StartGame(int maxPoolSize = 100, bool withPool = true) {
        engine::GameObject& root = world.CreateGameObject("GameManager");
        // The root stays inactive while it is assembled, so that its components start up only at
        // SetActive(true), with the settings, the pool record and the canvas already in place.
        root.SetActive(false);
        gameManager = &root.AddComponent<GameManager>();
        gameManager->gameSettingsData = std::make_shared<GameSettingsData>();
        pools = &world.CreateGameObject("ObjectPools", &root).AddComponent<ObjectPoolingManager>();
        world.CreateGameObject("TouchManager", &root).AddComponent<TouchManager>();
        if (withPool) {
            ObjectPoolingManager::PoolObject record;
            record.poolObject = library->LoadTemplate("money/Money.json");
            record.maxPoolSize = maxPoolSize;
            pools->poolObjects.push_back(record);
        }
        engine::DataErrors errors;
        auto canvas = library->LoadTemplate("ui/Canvas.json", &errors);
        // A failed ASSERT leaves only this helper, not the calling test, and it requires a
        // function that returns void.
        ASSERT_TRUE(canvas) << (errors.empty() ? "" : errors.front().ToString());
        canvas->Instantiate(world, &root);
        root.SetActive(true);
        flying = gameManager->uiManager->flyingCurrency.Get();
        ASSERT_NE(flying, nullptr);
    }

    // A pile of xCount × zCount places per layer, maxStashHeight + 1 layers, `offset` apart.
    MoneyStashArea& MakePile(int xCount, int zCount, int maxStashHeight, engine::Vector3 position = {0, 0, 0},
                             engine::Vector3 offset = {1, 1, 1}) {
        engine::GameObject& slotObject = world.CreateGameObject("Slot");
        slot = &slotObject.AddComponent<StoreController>();
        engine::GameObject& pileObject = world.CreateGameObject("Pile", &slotObject);
        pileObject.transform().SetPosition(position);
        pile = &pileObject.AddComponent<MoneyStashArea>();
        pileObject.AddComponent<MoneySpawner>();
        pile->xCount = xCount;
        pile->zCount = zCount;
        pile->maxStashHeight = maxStashHeight;
        pile->stashOffset = offset;
        // Initialize comes last because it checks the counts and lays out the first layer from the
        // fields set above. A further call of MakePile redirects slot and pile to the new objects.
        pile->Initialize(*slot);
        return *pile;
    }

    // A money object made by hand, lying nowhere yet.
    CollectableMoney& MakeMoney(int value) {
        auto& money = world.CreateGameObject("Money").AddComponent<CollectableMoney>();
        money.SetValue(value);
        money.stashArea = pile;
        return money;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the
        // division falls just below a whole number. For example, 0.25 s gives 15 frames.
        int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }

    // Declared before the world and therefore destroyed after it.
    engine::ScopedLogCapture log;
    engine::World world;
    std::shared_ptr<engine::DataLibrary> library;
    GameManager* gameManager = nullptr;
    ObjectPoolingManager* pools = nullptr;
    UIFlyingCurrency* flying = nullptr;
    StoreController* slot = nullptr;
    MoneyStashArea* pile = nullptr;
};

}  // namespace game::test
