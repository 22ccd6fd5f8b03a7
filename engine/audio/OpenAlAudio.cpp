/*
 * Plays clips through a pool of OpenAL sources. Start finds or uploads the clip's buffer, takes an
 * idle source or creates one, and gives the sound a fresh voice id. Later calls go through
 * SourceOf, which turns an id back into a source only while it is playing. OpenAL calls act on the
 * current context, so the public playback methods make this object's context current first.
 */
#include "engine/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<OpenAlAudio> OpenAlAudio::OpenDefault(std::string* error) {
    SoundDevice device = SoundDevice::OpenDefault(error);
    if (!device) return nullptr;
    // The constructor is private, out of reach of make_shared. The new object takes over the
    // device and context, and its destructor closes them.
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(device, false));
}

std::shared_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate, std::string* error) {
    SoundDevice device = SoundDevice::OpenLoopback(sampleRate, error);
    if (!device) return nullptr;
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(device, true));
}

OpenAlAudio::OpenAlAudio(const SoundDevice& device, bool loopback)
    : device_(device.device), context_(device.context), loopback_(loopback), sampleRate_(device.sampleRate) {
    MakeCurrent();
    alListenerf(AL_GAIN, 1.0f);
}

OpenAlAudio::~OpenAlAudio() {
    MakeCurrent();
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source. The context is then released before it is destroyed, and the device closes last.
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudio::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

float OpenAlAudio::ClampPitch(float pitch) {
    // std::clamp would let NaN through, as its comparisons are all false. Other values are
    // limited, so 0 becomes 0.05 and 10 becomes 4.
    if (std::isnan(pitch)) return 1.0f;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

unsigned OpenAlAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    const std::vector<float>& samples = clip->Samples();
    std::vector<int16_t> pcm(samples.size());
    // Clamping first keeps the result within 16 bits: 1 becomes 32767, -1 becomes -32767 and 0.5
    // becomes 16384.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->SampleRate());
    // A failed upload is not remembered, so the next Start of this clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

unsigned OpenAlAudio::SourceOf(VoiceId voice) const {
    if (voice == 0) return 0;
    for (const Slot& s : slots_) {
        if (s.voice != voice) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        // A slot keeps its voice id after the sound ends, so the source's state decides whether
        // the id still counts.
        return state == AL_PLAYING ? s.source : 0;
    }
    return 0;
}

void OpenAlAudio::Apply(unsigned source, const VoiceParams& params) const {
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.0f));
    alSourcef(source, AL_PITCH, ClampPitch(params.pitch));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenAlAudio::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    if (!clip || clip->Samples().empty()) return 0;
    MakeCurrent();
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    Slot* slot = nullptr;
    // The first source not playing is reused, so the pool grows only when all of them are busy.
    for (Slot& s : slots_) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        // With 64 sounds playing, a new one is turned down rather than cutting off an old one.
        if (static_cast<int>(slots_.size()) >= kMaxVoices) return 0;
        Slot s;
        alGenSources(1, &s.source);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Sounds are not placed in space: at the listener, whatever it does.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        slots_.push_back(s);
        slot = &slots_.back();
    }
    // OpenAL accepts a new buffer only on a source that is stopped or has not yet played.
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(slot->source, params);
    alSourcePlay(slot->source);
    // A new id for every start makes old ones harmless: once a slot goes from voice 1 to voice 5,
    // Stop(1) matches nothing.
    slot->voice = nextVoice_++;
    return slot->voice;
}

void OpenAlAudio::Update(VoiceId voice, const VoiceParams& params) {
    MakeCurrent();
    if (unsigned source = SourceOf(voice)) Apply(source, params);
}

void OpenAlAudio::Stop(VoiceId voice) {
    MakeCurrent();
    if (unsigned source = SourceOf(voice)) alSourceStop(source);
}

bool OpenAlAudio::IsPlaying(VoiceId voice) const {
    MakeCurrent();
    return SourceOf(voice) != 0;
}

std::vector<float> OpenAlAudio::Render(int frames) {
    // Two floats per frame, so 512 frames give 1024 values. Without a loopback device the result
    // is silence of that length, and a negative count gives an empty vector.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    MakeCurrent();
    SoundDevice::RenderLoopback(device_, out.data(), frames);
    return out;
}

}  // namespace engine
