/*
 * Each clip request ends as a one-shot on one of two sources that Initialize creates and routes to
 * a mixer group. Before that, or once a source is gone, requests do nothing. The settings act in
 * two places: as levels written to the mixer, and as a check of DataManager::Sound() before each
 * clip.
 */
#include "game/services/AudioManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"

namespace game {

AudioManager* AudioManager::Current() {
    GameManager* gameManager = GameManager::Existing();
    return gameManager ? gameManager->audioManager.Get() : nullptr;
}

// Call it once: each call adds two more sources to the host and points the handles at the new
// pair.
AudioManager* AudioManager::Initialize() {
    engine::GameObject* host = nullptr;
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cameras = gm->cameraManager.Get())
            if (engine::CameraBrain* brain = cameras->mainCameraBrain.Get()) host = &brain->gameObject();
    if (!host) {
        LogManager::LogError("AudioManager", "no main camera; the sound sources sit on the audio manager",
                             this);
        host = &gameObject();
    }
    _standard = &host->AddComponent<engine::AudioSource>();
    // A pitch stays on its source after the clip, so with one shared source Play would sound at
    // the pitch of the last PlayWithPitch.
    _increasing = &host->AddComponent<engine::AudioSource>();
    _musicGroup = FirstGroup(MusicGroupName);
    _soundGroup = FirstGroup(SoundGroupName);
    _standard->SetOutputAudioMixerGroup(_soundGroup);
    _increasing->SetOutputAudioMixerGroup(_soundGroup);
    UpdateAudioStates();
    return this;
}

engine::AudioMixerGroup AudioManager::FirstGroup(const char* subPath) {
    // The first match wins. A missing mixer and a missing group log the same error and give an
    // empty group, so setup carries on.
    if (masterMixer) {
        auto groups = masterMixer->FindMatchingGroups(subPath);
        if (!groups.empty()) return groups.front();
    }
    LogManager::LogError("AudioManager", std::string("the master mixer has no group \"") + subPath + "\"",
                         this);
    return {};
}

void AudioManager::UpdateAudioStates() {
    SetMusicState(DataManager::Music());
    SetSoundState(DataManager::Sound());
}

void AudioManager::SetMusicState(bool state) {
    SetVolume("Music_Volume", state);
}

void AudioManager::SetSoundState(bool state) {
    SetVolume("Sound_Volume", state);
}

void AudioManager::SetVolume(const char* parameter, bool state) {
    float v = state ? 1.0f : 0.0f;
    if (masterMixer) masterMixer->SetFloat(parameter, 20.0f * std::log10(v));
}

void AudioManager::Play(const engine::AssetRef<engine::AudioClip>& clip) {
    if (!DataManager::Sound()) return;
    if (engine::AudioSource* source = _standard.Get()) source->PlayOneShot(clip);
}

void AudioManager::PlayWithPitch(const engine::AssetRef<engine::AudioClip>& clip, float pitch) {
    if (!DataManager::Sound()) return;
    engine::AudioSource* source = _increasing.Get();
    if (!source) return;
    // The pitch belongs to the source and not to the clip, so it is set before the one-shot
    // starts.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

}  // namespace game
