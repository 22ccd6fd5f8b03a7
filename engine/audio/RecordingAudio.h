#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps every voice that was started with its latest settings; tests install it. A voice
// plays until it is stopped, a one-shot until Finish() says its clip has ended.
class RecordingAudio final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;  // the latest settings the engine gave it
        float startPitch = 1.0f;
        float startGain = 1.0f;
        bool playing = true;
    };

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Voice>& Voices() const { return voices_; }
    // Voices still playing.
    std::vector<const Voice*> Playing() const;
    // Ends every voice that does not loop, as if its clip had played to the end.
    void FinishOneShots();
    void Clear() { voices_.clear(); }

private:
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
};

}  // namespace engine
