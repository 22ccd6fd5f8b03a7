#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

// Plays its audio source while enabled and fades the volume in or out whenever the sound
// setting changes: each frame closes 10 × frame time of the gap, so at 60 frames a second it
// comes within 0.0001 of its target after 51 frames.
class AudioSourceController : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> audioSource;  // the source on this object unless set
    // The designer's volume of the source, returned to when sound is on. Taken at the first
    // enable only: a source enabled again while muted stands at 0, which must not become the
    // volume to return to.
    float startVolume = 1.0f;
    engine::RoutineHandle activeRoutine;

    void OnSoundSettingsChanged(bool isSound);
    engine::Routine DoVolume(float targetLevel);

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    bool hasStartVolume_ = false;
};

}  // namespace game
