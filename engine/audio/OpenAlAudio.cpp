/*
 * Plays clips through OpenAL on either the default device or a loopback device. The two factory
 * functions open a device and context and pass them to the object, which owns both until its
 * destructor. Starting a clip uploads its samples on first use, picks an idle source or creates
 * one, and returns a fresh voice id. Later calls map that id back to a source, and do nothing once
 * the voice has ended. OpenAL calls act on the current context, so the public voice operations
 * select this object's context first.
 */
#include "engine/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/platform/OpenAlLibrary.h"

namespace engine {

namespace {

// Probing for a device makes OpenAL and ALSA print their own lines when there is none; the
// game says so in one line of its log instead.
ALCdevice* OpenQuietly() {
    // Flushed while stderr still points at its real target, so earlier text is not lost.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only if the original descriptor was saved, as it could not be restored otherwise.
    // The redirection covers the whole process, so other threads' error output is dropped
    // meanwhile.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    // Pushes text buffered during the probe to the null device before stderr is restored.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

}  // namespace

std::shared_ptr<OpenAlAudio> OpenAlAudio::OpenDefault(std::string* error) {
    if (std::string why; !OpenAlAvailable(&why)) {
        if (error) *error = "no sound output device (" + why + ")";
        return nullptr;
    }
    ALCdevice* device = OpenQuietly();
    if (!device) {
        if (error) *error = "no sound output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        // No object owns the device yet, so each failure after opening it has to close it here.
        alcCloseDevice(device);
        if (error) *error = "the sound device refused a context";
        return nullptr;
    }
    // Remains the reported rate if the query writes nothing.
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(device, context, false, rate));
}

std::shared_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate, std::string* error) {
    if (std::string why; !OpenAlAvailable(&why)) {
        if (error) *error = "no loopback device (" + why + ")";
        return nullptr;
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // An extension function has to be looked up at run time; a null result is treated like a
    // failed open.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        if (error) *error = "the loopback device did not open";
        return nullptr;
    }
    // Key and value pairs ended by 0. Render relies on this format: two channels of floats per
    // frame.
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                           ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT,
                           ALC_FREQUENCY,
                           sampleRate,
                           0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        if (error) *error = "the loopback device refused the format";
        return nullptr;
    }
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(device, context, true, sampleRate));
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate) {
    MakeCurrent();
    alListenerf(AL_GAIN, 1.0f);
}

// The order matters. Sources go before buffers because OpenAL refuses to delete a buffer still
// attached to a source. The context must not be current when it is destroyed, and the device
// closes last.
OpenAlAudio::~OpenAlAudio() {
    MakeCurrent();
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
    // Another instance may have selected its own context since the last call.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

float OpenAlAudio::ClampPitch(float pitch) {
    // std::clamp would pass NaN through, so it becomes normal pitch here.
    if (std::isnan(pitch)) return 1.0f;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

// Returns the clip's buffer, converting and uploading it on first use. Buffers stay until the
// destructor, so a clip played again costs no upload. A failed upload returns 0 and is not cached,
// so the next start tries again.
unsigned OpenAlAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    const std::vector<float>& samples = clip->Samples();
    std::vector<int16_t> pcm(samples.size());
    // Clamping first keeps the product within 16 bits: 0.5 becomes 16384, and 1.7 becomes 32767.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

// A slot carries just its latest voice id, so the id of an earlier sound finds nothing once its
// source has been reused.
unsigned OpenAlAudio::SourceOf(VoiceId voice) const {
    if (voice == 0) return 0;
    for (const Slot& s : slots_) {
        if (s.voice != voice) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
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
    // An empty clip counts as not started.
    if (!clip || clip->Samples().empty()) return 0;
    MakeCurrent();
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    Slot* slot = nullptr;
    // Takes the first source that is not playing, so finished sources are reused before new ones
    // are made.
    for (Slot& s : slots_) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        // When all 64 sources are busy the new sound is refused; no playing voice is cut off.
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
    // OpenAL accepts a new buffer only on a source that is neither playing nor paused.
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before playback begins, so the first samples already have the right gain and pitch.
    Apply(slot->source, params);
    alSourcePlay(slot->source);
    // The new id makes the slot's previous id stale, so its old holder cannot affect this sound.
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
    // The result has two floats per frame even when nothing is rendered, so 480 frames give 960
    // values, zero if silent. A negative count gives an empty list.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    MakeCurrent();
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render) render(device_, out.data(), frames);
    return out;
}

}  // namespace engine
