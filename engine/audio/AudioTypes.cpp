/*
 * Tells the type registry which data keys fill which members of the audio types, so that they can
 * be built from data files. Plain fields are bound straight to members, while properties go
 * through setters. The strings are the names data files use, so renaming one changes the data
 * format even if the C++ member keeps its name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterRecord<SynthVoice>("SynthVoice")
        .Field("wave", &SynthVoice::wave)
        .Field("frequency", &SynthVoice::frequency)
        .Field("frequencyEnd", &SynthVoice::frequencyEnd)
        .Field("start", &SynthVoice::start)
        .Field("length", &SynthVoice::length)
        .Field("gain", &SynthVoice::gain)
        .Field("attack", &SynthVoice::attack)
        .Field("decay", &SynthVoice::decay)
        .Field("sustain", &SynthVoice::sustain)
        .Field("release", &SynthVoice::release);
    // Here `voice` is a single voice that all notes of the sequence share, unlike the clip's list
    // of `voices`.
    r.RegisterRecord<SynthSequence>("SynthSequence")
        .Field("tempo", &SynthSequence::tempo)
        .Field("notes", &SynthSequence::notes)
        .Field("voice", &SynthSequence::voice)
        .Field("legato", &SynthSequence::legato);
    r.RegisterAsset<AudioClip>("AudioClip")
        .Field("file", &AudioClip::file)
        .Field("sampleRate", &AudioClip::sampleRate)
        .Field("length", &AudioClip::length)
        .Field("gain", &AudioClip::gain)
        .Field("voices", &AudioClip::voices)
        .Field("sequences", &AudioClip::sequences);
    // The registered name differs from the C++ type. The mixer's group list reader asks for this
    // record by its C++ type.
    r.RegisterRecord<AudioMixerGroupDefinition>("AudioMixerGroup")
        .Field("name", &AudioMixerGroupDefinition::name)
        .Field("parent", &AudioMixerGroupDefinition::parent)
        .Field("volume", &AudioMixerGroupDefinition::volume)
        .Field("volumeParameter", &AudioMixerGroupDefinition::volumeParameter);
    r.RegisterAsset<AudioMixer>("AudioMixer").Field("groups", &AudioMixer::groups);
    // Volume, pitch and output use their setters, so loaded values get the same treatment as
    // values set by the game: volume is clamped to 0..1, and playing sounds are synchronised.
    r.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Property("volume", &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::SetPitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("output", &AudioSource::SetOutputAudioMixerGroup);
    r.Register<AudioListener>("AudioListener");
}

}  // namespace engine
