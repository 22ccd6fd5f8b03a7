/*
 * Ties one audio source to the sound setting for as long as the component is enabled. Enabling
 * subscribes to the setting's event and starts the source at the level the setting asks for; each
 * later change replaces the running fade with one towards the new level. Sound off only lowers the
 * volume to 0, and the source goes on playing unheard.
 */
#include "game/services/AudioSourceController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/core/DataManager.h"

namespace game {

void AudioSourceController::OnValidate() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void AudioSourceController::OnEnable() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.Get();
    if (source && !hasStartVolume_) {
        startVolume = source->volume();
        hasStartVolume_ = true;
    }
    DataManager::OnSoundStateChanged.Add(this, &AudioSourceController::OnSoundSettingsChanged);
    if (!source) return;
    source->Play();
    source->SetVolume(DataManager::Sound() ? startVolume : 0.0f);
}

void AudioSourceController::OnDisable() {
    DataManager::OnSoundStateChanged.Remove(this, &AudioSourceController::OnSoundSettingsChanged);
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    activeRoutine = {};
}

void AudioSourceController::OnSoundSettingsChanged(bool isSound) {
    // Two fades at once would pull the volume towards different targets, so the old one ends
    // first.
    if (!activeRoutine.IsNull()) {
        StopRoutine(activeRoutine);
        activeRoutine = {};
    }
    activeRoutine = StartRoutine(DoVolume(isSound ? startVolume : 0.0f));
}

engine::Routine AudioSourceController::DoVolume(float targetLevel) {
    while (true) {
        engine::AudioSource* source = audioSource.Get();
        if (!source || std::fabs(source->volume() - targetLevel) <= 0.0001f) co_return;
        co_await engine::NextFrame{};
        // The source may be destroyed during the wait, so the handle is resolved again.
        source = audioSource.Get();
        if (!source) co_return;
        // At 60 frames a second the step is 1/6: fading out from 1 gives 0.833, then 0.694.
        float step = static_cast<float>(world().DeltaTime()) * 10.0f;
        source->SetVolume(engine::Mathf::Clamp01(engine::Mathf::Lerp(source->volume(), targetLevel, step)));
    }
}

}  // namespace game
