#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace {

// The shipped main scene on a fresh save, run headless as the program runs it.
TEST(MainSceneTest, FreshSaveStartsPlayWithTheCounterAtOneThousand) {
    game::RegisterAllTypes();
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    engine::ScopedLogCapture log;
    {
        engine::World world;
        auto library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataErrors errors;
        ASSERT_TRUE(library->LoadScene(world, "scenes/Main.json", &errors)) << errors.front().ToString();
        for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);

        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->GameState(), game::GameState::Gameplay);
        ASSERT_TRUE(gm->uiManager);
        ASSERT_TRUE(gm->uiManager->overlay);
        EXPECT_EQ(gm->uiManager->overlay->currencyText->text(), "1.0K");

        // The only error is the manager of a feature the scene does not have yet.
        for (const std::string& e : log->Texts(engine::LogType::Error))
            EXPECT_EQ(e.rfind("NotificationManager is missing", 0), 0u) << e;
        EXPECT_TRUE(gm->audioManager);
    }
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
