#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/SoundDevice.h"

namespace engine {

// Plays on OpenAL: the default output device, or a loopback device that renders into a
// buffer on request (ALC_SOFT_loopback) so that tests can measure what was played. Clips are
// uploaded once each; voices are OpenAL sources, reused once they end, at most kMaxVoices.
class OpenAlAudio final : public AudioBackend {
public:
    static constexpr int kMaxVoices = 64;
    // The pitches OpenAL plays well; others are clamped here, never in the game's values.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    // Null, with the reason in `error`, when there is no device.
    static std::shared_ptr<OpenAlAudio> OpenDefault(std::string* error);
    // A stereo, 32-bit float loopback device at `sampleRate`.
    static std::shared_ptr<OpenAlAudio> OpenLoopback(int sampleRate, std::string* error);

    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // Loopback only: mixes the next `frames` stereo frames (left, right, left, ...).
    std::vector<float> Render(int frames);
    int SampleRate() const { return sampleRate_; }
    static float ClampPitch(float pitch);

private:
    OpenAlAudio(const SoundDevice& device, bool loopback);
    void MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // The OpenAL source of a voice that is still playing; 0 otherwise.
    unsigned SourceOf(VoiceId voice) const;
    void Apply(unsigned source, const VoiceParams& params) const;

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // kept so the key stays unique
        unsigned id;
    };
    struct Slot {
        unsigned source = 0;
        VoiceId voice = 0;  // the voice it plays, 0 when free
    };

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    int sampleRate_;
    VoiceId nextVoice_ = 1;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<Slot> slots_;
};

}  // namespace engine
