#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: nothing plays and no voice is ever started.
class SilentAudio final : public AudioBackend {
public:
    VoiceId Start(const std::shared_ptr<const AudioClip>&, const VoiceParams&) override { return 0; }
    void Update(VoiceId, const VoiceParams&) override {}
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace engine
