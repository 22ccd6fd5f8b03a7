#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/data/FieldCodec.h"

namespace game {

// The game's sound effects: two sources on the main camera play the clips as one-shots, one
// at its normal pitch and one at a pitch set per call, and the mixer's music and effects
// buses follow the player's settings. Nothing plays while sound is off.
class AudioManager : public engine::Behaviour {
public:
    engine::AssetRef<engine::AudioClip> up;
    engine::AssetRef<engine::AudioClip> down;
    engine::AssetRef<engine::AudioClip> pop;
    engine::AssetRef<engine::AudioClip> confetti;
    engine::AssetRef<engine::AudioClip> tap;
    engine::AssetRef<engine::AudioClip> slap;
    engine::AssetRef<engine::AudioMixer> masterMixer;

    // The mixer groups the music and the effects play through.
    static constexpr const char* MusicGroupName = "Music";
    static constexpr const char* SoundGroupName = "Sound Effects";

    // Puts the two sources on the main camera (the camera manager is initialized first),
    // routes them to the "Sound Effects" group and applies the stored settings.
    AudioManager* Initialize();

    void UpdateAudioStates();
    void SetMusicState(bool state);
    void SetSoundState(bool state);

    void Play(const engine::AssetRef<engine::AudioClip>& clip);
    void PlayWithPitch(const engine::AssetRef<engine::AudioClip>& clip, float pitch);
    void PlayPop() { Play(pop); }
    void PlayConfetti() { Play(confetti); }
    void PlayTap() { Play(tap); }
    void PlayUIButtonClick() { Play(tap); }
    // Pitch 1 + 0.1 × count, unbounded: 0 gives 1.0, 10 gives 2.0, -5 gives 0.5.
    void PlaySlap(int count) { PlayWithPitch(slap, PitchFor(count)); }
    void PlayUp(int count) { PlayWithPitch(up, PitchFor(count)); }
    void PlayDown(int count) { PlayWithPitch(down, PitchFor(count)); }
    static float PitchFor(int count) { return 1.0f + 0.1f * static_cast<float>(count); }

    // The game manager's audio manager, or null where there is none (a level without the main
    // scene in a test): the sounds of purchases and collection are then skipped.
    static AudioManager* Current();

    engine::AudioSource* StandardSource() const { return _standard.Get(); }
    engine::AudioSource* IncreasingSource() const { return _increasing.Get(); }
    const engine::AudioMixerGroup& MusicGroup() const { return _musicGroup; }
    const engine::AudioMixerGroup& SoundGroup() const { return _soundGroup; }

private:
    // Sets an exposed level to 20 × log10(1 or 0) dB: 0 dB on, minus infinity off.
    void SetVolume(const char* parameter, bool state);
    engine::AudioMixerGroup FirstGroup(const char* subPath);

    engine::Handle<engine::AudioSource> _standard;
    engine::Handle<engine::AudioSource> _increasing;
    engine::AudioMixerGroup _musicGroup;
    engine::AudioMixerGroup _soundGroup;
};

}  // namespace game
