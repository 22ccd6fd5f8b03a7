/*
 * Plays the shipped main scene in-process with the notification and SDK backends replaced by
 * objects the test holds and can question. The scene runs for 60 frames, is paused and resumed,
 * then reloaded and run for 60 more, and the same SDK counter is read before and after the reload.
 * Backends, save store and log capture belong to the whole process: they are set up before the
 * world exists and put back after it is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/platform/recording/RecordingNotifications.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/services/AppManager.h"
#include "game/services/NotificationManager.h"

namespace {

// The shipped main scene, reloaded as a new level reloads it: reminders on pause, one SDK
// start per run, and the player character present but switched off.
TEST(ShippedServicesTest, RemindersOnPauseOneSdkStartPerRunAndADormantCharacter) {
    game::RegisterAllTypes();
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    auto notifications = std::make_shared<engine::RecordingNotifications>();
    // SetBackend hands back the backend it replaces; it is kept so that the end of the test can
    // restore it for the tests that follow.
    auto previousNotifications = engine::LocalNotifications::SetBackend(notifications);
    auto sdk = std::make_shared<engine::LocalSocialNetwork>();
    auto previousSdk = engine::SocialNetwork::SetBackend(sdk);
    engine::ScopedLogCapture log;
    {
        engine::World world;
        auto library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        library->Attach(world);
        // ReloadScene further down depends on this loader. The first load calls the library
        // directly instead, to get at the errors.
        world.SetSceneLoader([library](engine::World& w) { library->LoadScene(w, "scenes/Main.json"); });
        engine::DataErrors errors;
        ASSERT_TRUE(library->LoadScene(world, "scenes/Main.json", &errors)) << errors.front().ToString();
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);

        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->notificationManager);
        EXPECT_FALSE(log->Contains("NotificationManager is missing below the game manager: GameManager"));
        world.SendApplicationPause(true);
        // The expected count comes from the scene's own data, and the check for at least two keeps
        // an empty list from passing as 0 == 0.
        EXPECT_EQ(notifications->Scheduled().size(), gm->notificationManager->data->notifications.size());
        EXPECT_GE(notifications->Scheduled().size(), 2u);
        world.SendApplicationPause(false);
        EXPECT_EQ(notifications->Calls().back(), "cancel displayed");

        // The handle remembers the first AppManager, so that after the reload the instance can be
        // compared with it.
        engine::Handle<game::AppManager> app(game::AppManager::Instance());
        ASSERT_TRUE(app);
        EXPECT_EQ(sdk->InitCount(), 1);
        EXPECT_EQ(sdk->Activations(), 2) << "the start and the resume";

        // The argument true brings inactive objects into the search; the character and the
        // joystick are both switched off.
        game::PlayerController* player = world.FindObjectOfType<game::PlayerController>(true);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->gameObject().ActiveInHierarchy());
        engine::FixedJoystick* joystick = world.FindObjectOfType<engine::FixedJoystick>(true);
        ASSERT_NE(joystick, nullptr);
        EXPECT_FALSE(joystick->gameObject().ActiveInHierarchy());
        EXPECT_FALSE(gm->cameraManager->IsPlayerTargeted());

        world.ReloadScene();
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
        EXPECT_EQ(game::AppManager::Instance(), app.Get()) << "the first one lives on";
        EXPECT_EQ(world.FindObjectsOfType<game::AppManager>(true).size(), 1u);
        EXPECT_EQ(sdk->InitCount(), 1);
        size_t started = 0;
        // The log covers both loads, so a second start after the reload would make this count 2.
        for (const std::string& t : log->Texts())
            if (t == "Facebook Initialized") ++started;
        EXPECT_EQ(started, 1u);
    }
    engine::SocialNetwork::SetBackend(previousSdk);
    engine::LocalNotifications::SetBackend(previousNotifications);
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
