/*
 * Gives UI tests a world with the game's canvas in it, built from the data files and advanced by
 * hand. SetUp installs the global services, a test then calls Start once to build and activate the
 * game, and Run steps the time. Find and the canvas and ui pointers are usable only after Start.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/InternetReachability.h"
#include "engine/platform/recording/FixedReachability.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace game::test {

// The game's canvas from its data file, below a game manager, with a main camera at the
// origin looking along +z. Frames are 10 ms.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.01f;

    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::Screen::Reset();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(11);
        RegisterAllTypes();
        library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataLibrary::SetDefault(library);
        // The replaced backend is kept so that TearDown can put it back for later tests.
        previousReachability = engine::InternetReachability::SetBackend(reachability);
        engine::GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::InternetReachability::SetBackend(previousReachability);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Builds the game manager with the canvas below it and starts it up (not yet a frame).
    GameManager& Start(bool skipReadyState) {
        auto settings = std::make_shared<GameSettingsData>();
        settings->skipReadyState = skipReadyState;
        engine::GameObject& root = world.CreateGameObject("GameManager");
        // Everything below the root is built while it is inactive, so the manager starts only once
        // its settings, canvas and optional audio are in place.
        root.SetActive(false);
        GameManager& gm = root.AddComponent<GameManager>();
        gm.gameSettingsData = settings;
        engine::DataErrors errors;
        auto canvasTemplate = library->LoadTemplate("ui/Canvas.json", &errors);
        EXPECT_TRUE(canvasTemplate) << (errors.empty() ? "" : errors.front().ToString());
        canvas = canvasTemplate->Instantiate(world, &root);
        EXPECT_NE(canvas, nullptr);
        if (withAudio) {
            auto audioTemplate = library->LoadTemplate("audio/AudioManager.json", &errors);
            EXPECT_TRUE(audioTemplate && audioTemplate->Instantiate(world, &root));
        }
        // Activation starts the manager, which sets up the UI manager read on the next line.
        root.SetActive(true);
        ui = gm.uiManager.Get();
        EXPECT_NE(ui, nullptr) << "the game manager initializes the UI manager";
        return gm;
    }

    // Rounds to the nearest whole frame, because a plain cast could lose one to float error: 0.39
    // s gives 39 frames. Less than half a frame runs none.
    void Run(float seconds) {
        int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }

    // Walks down from the canvas one name at a time, so "A/B" looks for A below the canvas and
    // then B below A. The canvas itself is not part of the path.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* go = canvas;
        size_t from = 0;
        while (go && from <= path.size()) {
            size_t slash = path.find('/', from);
            go = go->FindChild(path.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }

    // Start() also builds the audio manager (its sources sit on it: there is no camera rig).
    bool withAudio = false;
    // Declared before the world and so destroyed after it, which keeps the capture in place while
    // the world is torn down.
    engine::ScopedLogCapture log;
    engine::World world;
    std::shared_ptr<engine::DataLibrary> library;
    // Tests start online; changing this object during a test changes what the game sees.
    std::shared_ptr<engine::FixedReachability> reachability = std::make_shared<engine::FixedReachability>(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::shared_ptr<engine::ReachabilityBackend> previousReachability;
    engine::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace game::test
