/*
 * Turns a source's settings into voices on the current audio back end. Starting a sound records
 * its voice id with its own scale and one-shot flag; later setting changes go through Sync, which
 * recomputes the parameters of the recorded voices. Disabling the source stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioService.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    Sync();
}

void AudioSource::SetPitch(float value) {
    pitch_ = value;
    Sync();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
    output_ = std::move(group);
    Sync();
}

float AudioSource::EffectiveGain() const {
    float listener = 0.0f;
    // Without an audio service the listener gain stays 0, so the source is silent.
    if (AudioService* service = world().FindService<AudioService>()) listener = service->ListenerGain();
    float group = output_ ? output_.mixer->GroupGain(output_.index) : 1.0f;
    return volume_ * group * listener;
}

VoiceParams AudioSource::ParamsFor(const Sound& sound) const {
    // The loop setting belongs to the source's clip; a one-shot ignores it.
    return {EffectiveGain() * sound.volumeScale, pitch_, sound.oneShot ? false : loop};
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioBackend& backend = Audio::Backend();
    // Ends just the previous run of the clip; one-shots in progress carry on.
    for (const Sound& s : sounds_)
        if (!s.oneShot) backend.Stop(s.voice);
    std::erase_if(sounds_, [](const Sound& s) { return !s.oneShot; });
    Sound sound{0, 1.0f, false};
    sound.voice = backend.Start(clip, ParamsFor(sound));
    // A voice id of 0 means that nothing started, so there is nothing to track.
    if (sound.voice) sounds_.push_back(sound);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    // A negative scale is raised to 0.
    Sound sound{0, std::max(volumeScale, 0.0f), true};
    sound.voice = Audio::Backend().Start(oneShot, ParamsFor(sound));
    if (sound.voice) sounds_.push_back(sound);
}

void AudioSource::Stop() {
    StopAll();
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = Audio::Backend();
    return std::any_of(sounds_.begin(), sounds_.end(),
                       [&](const Sound& s) { return !s.oneShot && backend.IsPlaying(s.voice); });
}

void AudioSource::Sync() {
    AudioBackend& backend = Audio::Backend();
    // Ended voices go first, so the updates below reach just those still playing.
    std::erase_if(sounds_, [&](const Sound& s) { return !backend.IsPlaying(s.voice); });
    for (const Sound& s : sounds_) backend.Update(s.voice, ParamsFor(s));
}

void AudioSource::StopAll() {
    AudioBackend& backend = Audio::Backend();
    for (const Sound& s : sounds_) backend.Stop(s.voice);
    sounds_.clear();
}

void AudioSource::OnEnable() {
    world().Service<AudioService>().AddSource(*this);
    // Runs after registration, so the service already knows the source when its clip starts.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    StopAll();
    world().Service<AudioService>().RemoveSource(*this);
}

}  // namespace engine
