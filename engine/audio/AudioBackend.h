#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// One playing sound on the device: what the engine asks of it while it plays.
struct VoiceParams {
    float gain = 1.0f;   // 0 or more, after volume, mixer and listener
    float pitch = 1.0f;  // as the game set it; the back end clamps it to what it can play
    bool loop = false;
};

// Identifies a started voice; 0 is never one.
using VoiceId = uint32_t;

// Plays clips on a device. Ids of voices that have ended stay safe to pass: they are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` from its beginning; 0 when the back end plays nothing.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
