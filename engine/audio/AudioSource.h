#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// Plays clips on the device: its own clip (Play, Stop, optionally looping) and any number of
// one-shots over it (PlayOneShot). Every sound of the source follows its volume, pitch and
// mixer group while it plays. Sounds are not placed in space: the listener hears them all
// alike. Nothing is heard without an enabled AudioListener in the world.
class AudioSource : public Behaviour {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // starts the clip whenever the source is enabled

    float volume() const { return volume_; }
    // Kept within 0..1.
    void SetVolume(float value);
    float pitch() const { return pitch_; }
    // Stored as given; the back end plays what it can of it.
    void SetPitch(float value);
    const AudioMixerGroup& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup group);

    // Restarts the source's clip from the beginning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once, over whatever the source plays, scaled by `volumeScale`.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The clip is playing (one-shots do not count).
    bool isPlaying() const;

    // What the device is told now: volume × mixer group × listener.
    float EffectiveGain() const;
    // Hands the current settings to every sound still playing and forgets those that ended.
    void Sync();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sound {
        VoiceId voice;
        float volumeScale;
        bool oneShot;
    };

    VoiceParams ParamsFor(const Sound& sound) const;
    void StopAll();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    AudioMixerGroup output_;
    std::vector<Sound> sounds_;
};

}  // namespace engine
