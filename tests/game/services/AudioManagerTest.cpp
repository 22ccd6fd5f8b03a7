/*
 * Plays effects through the game's audio manager and checks both the settings behind them (source,
 * mixer group, level, pitch) and the sound that reaches a loopback device. SetUp loads the scene,
 * steps it once and keeps raw pointers to the game and audio managers, which live in the fixture's
 * world. The tests then drive those managers and use Render to pull the sound out for measuring. A
 * setting changed through DataManager is followed by UpdateAudioStates before its effect is
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AudioManager.h"
#include "support/LoopbackFixture.h"

namespace game {
namespace {

// The shipped main scene on a fresh save, playing into a loopback device. The music is
// switched off (its object deactivated) so that only the effects are measured.
class AudioManagerTest : public engine::test::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // The store is shared by the whole process, so each test gets an empty one in memory and
        // TearDown takes it away again.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        RegisterAllTypes();
        library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataErrors errors;
        ASSERT_TRUE(library->LoadScene(world, "scenes/Main.json", &errors)) << errors.front().ToString();
        // The managers are looked up only after one step of the loaded scene. If an ASSERT in
        // SetUp fails, the test body is skipped, so no test runs with gm or audio still null.
        world.Step(1.0f / 60);
        gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->audioManager);
        audio = gm->audioManager.Get();
        audio->gameObject().FindChild("Music")->SetActive(false);
    }
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        LoopbackFixture::TearDown();
    }

    // An unknown name fails the test without ending it.
    float MixerLevel(const char* name) {
        float db = 0;
        EXPECT_TRUE(audio->masterMixer->GetFloat(name, db)) << name;
        return db;
    }

    // Declared ahead of the world, so it already captures when SetUp loads the scene and start-up
    // errors are counted.
    engine::ScopedLogCapture log;
    std::shared_ptr<engine::DataLibrary> library;
    engine::World world;
    GameManager* gm = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, StartUpPutsBothSourcesOnTheMainCameraIntoTheEffectsGroup) {
    engine::GameObject& camera = gm->cameraManager->mainCameraBrain->gameObject();
    ASSERT_NE(audio->StandardSource(), nullptr);
    ASSERT_NE(audio->IncreasingSource(), audio->StandardSource());
    EXPECT_EQ(&audio->StandardSource()->gameObject(), &camera);
    EXPECT_EQ(&audio->IncreasingSource()->gameObject(), &camera);
    EXPECT_EQ(audio->StandardSource()->outputAudioMixerGroup(), audio->SoundGroup());
    EXPECT_EQ(audio->IncreasingSource()->outputAudioMixerGroup(), audio->SoundGroup());
    EXPECT_EQ(audio->SoundGroup().Name(), "Sound Effects");
    EXPECT_EQ(audio->MusicGroup().Name(), "Music");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u) << "every manager is in the scene";
}

TEST_F(AudioManagerTest, TapIsHeardWithSoundOnAndNothingPlaysWithSoundOff) {
    Render(0.1f);
    EXPECT_EQ(Rms(Render(0.1f)), 0.0f) << "silence before the tap";
    audio->PlayTap();
    EXPECT_GT(Rms(Render(0.05f)), 0.02f);

    DataManager::SetSound(false);
    audio->UpdateAudioStates();
    // Drains what is left of the first tap; otherwise its tail would count against the silence
    // expected below.
    Render(0.2f);
    audio->PlayTap();
    audio->PlayUp(3);
    EXPECT_EQ(Rms(Render(0.1f)), 0.0f);
    EXPECT_FLOAT_EQ(audio->IncreasingSource()->pitch(), 1.0f) << "a refused play leaves the pitch alone";
}

TEST_F(AudioManagerTest, SettingsSwitchTheBusesBetweenZeroAndMinusInfinityDecibels) {
    EXPECT_EQ(MixerLevel("Music_Volume"), 0.0f);
    EXPECT_EQ(MixerLevel("Sound_Volume"), 0.0f);
    audio->SetMusicState(false);
    EXPECT_EQ(MixerLevel("Music_Volume"), -INFINITY);
    EXPECT_EQ(MixerLevel("Sound_Volume"), 0.0f);
    DataManager::SetMusic(false);  // the same stored switch as sound
    audio->UpdateAudioStates();
    EXPECT_EQ(MixerLevel("Sound_Volume"), -INFINITY);
    // The reverse direction: turning sound on also brings the music bus back, since both read one
    // stored switch.
    DataManager::SetSound(true);
    audio->UpdateAudioStates();
    EXPECT_EQ(MixerLevel("Music_Volume"), 0.0f);
    EXPECT_EQ(MixerLevel("Sound_Volume"), 0.0f);
}

TEST_F(AudioManagerTest, PitchRisesATenthPerCountAndRaisesTheHeardFrequency) {
    // The pitch is 1 + count / 10 with no clamp: 3 gives 1.3, and -20 gives 1 - 2 = -1.
    struct Case {
        int count;
        float pitch;
    } cases[] = {{0, 1.0f}, {3, 1.3f}, {5, 1.5f}, {10, 2.0f}, {-5, 0.5f}, {-20, -1.0f}};
    for (const Case& c : cases) {
        audio->PlaySlap(c.count);
        EXPECT_FLOAT_EQ(audio->IncreasingSource()->pitch(), c.pitch) << c.count;
    }
    // The slaps may still be sounding, and would disturb the frequency measured below.
    audio->StandardSource()->Stop();
    audio->IncreasingSource()->Stop();
    Render(0.2f);

    auto tone = SineClip(440.0f, 1.0f);
    audio->PlayWithPitch(tone, 1.5f);
    // 440 Hz at pitch 1.5 is 660 Hz, give or take 13.2. The one-second clip then lasts about 0.67
    // s, longer than the 0.3 s measured.
    EXPECT_NEAR(Frequency(Render(0.3f)), 660.0f, 660.0f * 0.02f);
}

}  // namespace
}  // namespace game
