/*
 * Sources play sine clips through mixer groups, the fixture renders the output into a buffer, and
 * the tests measure that buffer for level, tone strength or frequency. Playback moves on by the
 * length of each Render call, so the order and the lengths of the renders are part of every case.
 * After a change of level a short render is thrown away, so that the measurement that follows sees
 * the settled level.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "support/LoopbackFixture.h"

namespace engine {
namespace {

class LoopbackTest : public test::LoopbackFixture {
protected:
    // The base fixture is set up first. The listener is needed too, since sources are silent
    // without an enabled one.
    void SetUp() override {
        LoopbackFixture::SetUp();
        mixer = std::make_shared<AudioMixer>();
        // Master has an empty parameter name, so its level is not exposed and SetFloat on
        // "Master_Volume" has nothing to set.
        mixer->groups = {{"Master", "", 0.0f, ""},
                         {"Music", "Master", 0.0f, "Music_Volume"},
                         {"Sound Effects", "Master", 0.0f, "Sound_Volume"}};
        listener = &world.CreateGameObject("Main Camera").AddComponent<AudioListener>();
    }

    // The name must match a group of the mixer, because front() is taken without checking for an
    // empty result.
    AudioSource& Source(const std::string& group) {
        AudioSource& s = world.CreateGameObject(group).AddComponent<AudioSource>();
        s.SetOutputAudioMixerGroup(mixer->FindMatchingGroups(group).front());
        return s;
    }

    World world;
    std::shared_ptr<AudioMixer> mixer;
    AudioListener* listener = nullptr;
};

TEST_F(LoopbackTest, BusAtMinusInfinityIsSilentWhileTheOtherPlays) {
    AudioSource& music = Source("Music");
    AudioSource& sound = Source("Sound Effects");
    music.clip = SineClip(300.0f, 2.0f);
    music.loop = true;
    music.Play();
    sound.clip = SineClip(1200.0f, 2.0f);
    sound.Play();
    std::vector<float> both = Render(0.2f);
    EXPECT_GT(Tone(both, 300.0f), 0.1f);
    EXPECT_GT(Tone(both, 1200.0f), 0.1f);

    ASSERT_TRUE(mixer->SetFloat("Music_Volume", 20.0f * std::log10(0.0f)));
    Render(0.05f);  // OpenAL glides to a new gain over a few milliseconds
    std::vector<float> muted = Render(0.2f);
    EXPECT_LT(Tone(muted, 300.0f), 1e-4f);
    EXPECT_GT(Tone(muted, 1200.0f), 0.1f);
    EXPECT_TRUE(music.isPlaying()) << "a muted bus silences its sources without stopping them";

    ASSERT_TRUE(mixer->SetFloat("Music_Volume", 0.0f));
    Render(0.05f);
    // Back at 0 dB the tone returns to its first strength without another Play, which shows that
    // the source kept running while muted.
    EXPECT_NEAR(Tone(Render(0.2f), 300.0f), Tone(both, 300.0f), 0.02f);
    EXPECT_FALSE(mixer->SetFloat("Master_Volume", 0.0f)) << "only exposed levels are set";
}

TEST_F(LoopbackTest, PitchScalesTheMeasuredFrequencyAndOnlyTheBackEndClampsIt) {
    AudioSource& source = Source("Sound Effects");
    auto clip = SineClip(440.0f, 1.0f);
    source.PlayOneShot(clip);
    EXPECT_NEAR(Frequency(Render(0.3f)), 440.0f, 440.0f * 0.02f);
    // The clip lasts 1 s and only 0.3 s was rendered, so without Stop the old tone would mix into
    // the next measurement.
    source.Stop();

    source.SetPitch(1.5f);
    source.PlayOneShot(clip);
    // 440 Hz * 1.5 = 660 Hz, measured to within 2 percent.
    EXPECT_NEAR(Frequency(Render(0.3f)), 660.0f, 660.0f * 0.02f);
    source.Stop();

    // Pitches OpenAL cannot take play at its limits; the source keeps what it was given.
    source.SetPitch(-1.0f);
    source.PlayOneShot(clip);
    EXPECT_FLOAT_EQ(source.pitch(), -1.0f);
    // A slowed tone has few cycles in a second, so this render is longer to give the measurement
    // enough of them.
    EXPECT_NEAR(Frequency(Render(2.0f)), 440.0f * OpenAlAudio::kMinPitch, 2.0f);
    source.Stop();
    source.SetPitch(40.0f);
    source.PlayOneShot(SineClip(100.0f, 1.0f));
    EXPECT_NEAR(Frequency(Render(0.2f)), 100.0f * OpenAlAudio::kMaxPitch, 400.0f * 0.02f);
}

TEST_F(LoopbackTest, SourcesAreHeardOnlyWhileEnabledWithAListener) {
    AudioSource& source = Source("Sound Effects");
    source.clip = SineClip(500.0f, 1.0f);
    source.Play();
    float full = Tone(Render(0.2f), 500.0f);
    source.SetVolume(0.5f);
    Render(0.05f);
    // Dividing by the level at full volume makes the check independent of the output's absolute
    // scale: volume 0.5 halves the amplitude.
    EXPECT_NEAR(Tone(Render(0.2f), 500.0f) / full, 0.5f, 0.01f);

    listener->SetEnabled(false);
    Render(0.05f);
    EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
    listener->SetEnabled(true);
    Render(0.05f);
    // Sound returns without a new Play. The renders in this test add up to 0.75 s, so the 1 s clip
    // does not run out by itself and pass for silence.
    EXPECT_GT(Rms(Render(0.1f)), 0.1f);

    source.SetEnabled(false);
    // Disabling the source stops it, unlike a muted bus, which leaves it playing.
    EXPECT_FALSE(source.isPlaying());
    Render(0.05f);
    EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
}

TEST_F(LoopbackTest, AClipWithoutLoopEndsAndItsVoiceIsReused) {
    AudioSource& source = Source("Sound Effects");
    source.clip = SineClip(500.0f, 0.1f);
    // More one-shots are started than there are voices, so the later ones are heard only if
    // finished voices are given back.
    for (int i = 0; i < OpenAlAudio::kMaxVoices + 10; ++i) {
        source.PlayOneShot(source.clip);
        ASSERT_GT(Rms(Render(0.05f)), 0.1f) << "one-shot " << i;
        // With the 0.05 s above this makes 0.15 s, past the end of the 0.1 s clip, so its voice is
        // free before the next round.
        Render(0.1f);
    }
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Render(0.2f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(Rms(Render(0.1f)), 1e-4f);
}

}  // namespace
}  // namespace engine
