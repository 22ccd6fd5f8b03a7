/*
 * Checks how a music source fades when the sound setting changes, both in its volume and in the
 * tone that reaches the loopback device. Music() builds a playing source with its controller,
 * DataManager::SetSound flips the setting, and Frame() moves the world and the device on together
 * by one sixtieth of a second. Nothing has to be called after the setting changes: the controller
 * picks it up while the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/services/AudioSourceController.h"
#include "support/LoopbackFixture.h"

namespace game {
namespace {

// The fixture's Frame() method hides this name inside the class and its tests, so they write
// game::Frame for the constant.
constexpr float Frame = 1.0f / 60.0f;

class AudioSourceControllerTest : public engine::test::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        world.CreateGameObject("Main Camera").AddComponent<engine::AudioListener>();
    }
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        LoopbackFixture::TearDown();
    }

    // A looping tone at full volume under a controller.
    AudioSourceController& Music(float volume) {
        // The object stays inactive while it is put together, so the controller is enabled only
        // once clip, loop and volume are set. The volume it then finds is the one it has to
        // remember.
        engine::GameObject& go = world.CreateGameObject("Music");
        go.SetActive(false);
        source = &go.AddComponent<engine::AudioSource>();
        source->clip = SineClip(400.0f, 1.0f);
        source->loop = true;
        source->SetVolume(volume);
        AudioSourceController& c = go.AddComponent<AudioSourceController>();
        go.SetActive(true);
        return c;
    }

    // One frame of the world and of the sound it makes; the frame's tone amplitude.
    float Frame() {
        // The world steps first, so the sound rendered next already has this frame's volume.
        world.Step(game::Frame);
        return Tone(Render(game::Frame), 400.0f);
    }

    engine::World world;
    // Null until Music() has run; the component itself belongs to the world.
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceControllerTest, FadeComesWithinAFourthDecimalAfter51FramesAndTheSoundFollows) {
    Music(1.0f);
    EXPECT_TRUE(source->isPlaying());
    // Lets the start of the playback settle, so that full is a steady reference for the ratios
    // below.
    Render(0.05f);
    float full = Frame();
    ASSERT_GT(full, 0.2f);

    DataManager::SetSound(false);
    std::vector<float> volumes, heard;
    // After n frames the volume is (5/6)^n: about 0.00011 after 50 and 0.00009 after 51. Index 49
    // holds the 50th frame.
    for (int i = 0; i < 51; ++i) {
        heard.push_back(Frame());
        volumes.push_back(source->volume());
    }
    EXPECT_GT(volumes[49], 0.0001f) << "50 frames are not enough";
    EXPECT_LE(volumes[50], 0.0001f);
    EXPECT_GT(volumes[50], 0.0f) << "never snapped to the target";
    EXPECT_NEAR(volumes[0], 5.0f / 6.0f, 1e-5f) << "each frame closes a sixth of the gap";
    // The device follows the volume within the glide OpenAL puts on every change.
    for (int i = 5; i < 51; i += 5) EXPECT_NEAR(heard[i] / full, volumes[i], 0.08f) << "frame " << i;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LE(source->volume(), 0.0001f) << "the fade ended at the target";
}

TEST_F(AudioSourceControllerTest, ToggledTwiceTheFadeTurnsAroundWithoutAJump) {
    Music(1.0f);
    Frame();
    DataManager::SetSound(false);
    for (int i = 0; i < 10; ++i) Frame();
    // Ten frames down leave (5/6)^10, about 0.16. The first frame up adds a sixth of the remaining
    // 0.84 and gives about 0.30.
    float turned = source->volume();
    DataManager::SetSound(true);
    float previousHeard = Frame();
    EXPECT_NEAR(source->volume(), turned + (1.0f - turned) / 6.0f, 1e-5f) << "up from where it was";
    float previous = source->volume();
    for (int i = 0; i < 60; ++i) {
        float heard = Frame();
        float v = source->volume();
        EXPECT_GE(v, previous);
        // A rise is at most a sixth of the gap still open, so a restart from 0 or a snap to 1
        // would fail here.
        EXPECT_LE(v - previous, (1.0f - previous) / 6.0f + 1e-5f);
        EXPECT_LT(std::fabs(heard - previousHeard), 0.1f) << "frame " << i;
        previous = v;
        previousHeard = heard;
    }
    EXPECT_NEAR(source->volume(), 1.0f, 0.0001f);
}

TEST_F(AudioSourceControllerTest, EnabledWhileMutedItStartsSilentAndReturnsToTheDesignersVolume) {
    // Muted before Music() activates the object, so the controller is enabled with sound already
    // off.
    DataManager::SetSound(false);
    AudioSourceController& controller = Music(0.6f);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    // Enabled again while muted, it must still remember 0.6, not the 0 it stands at.
    controller.SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    controller.SetEnabled(true);
    EXPECT_FLOAT_EQ(controller.startVolume, 0.6f);
    DataManager::SetSound(true);
    // Two seconds of frames, far more than the fade from 0 to 0.6 needs.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(source->volume(), 0.6f, 0.0001f);
    // Disabled, it no longer follows the setting.
    controller.SetEnabled(false);
    DataManager::SetSound(false);
    // Ten frames of a followed fade would have brought 0.6 down to about 0.1.
    for (int i = 0; i < 10; ++i) world.Step(game::Frame);
    EXPECT_NEAR(source->volume(), 0.6f, 0.0001f);
}

}  // namespace
}  // namespace game
