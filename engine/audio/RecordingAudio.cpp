/*
 * Records started voices in a list instead of making sound. Ids are positions in that list plus
 * one, and entries stay after a voice stops, so its settings can still be inspected.
 */
#include "engine/audio/RecordingAudio.h"

namespace engine {

VoiceId RecordingAudio::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    Voice v;
    // The first voice gets 1, which keeps 0 free to mean no voice. Clearing the list restarts the
    // numbering.
    v.id = static_cast<VoiceId>(voices_.size() + 1);
    v.clip = clip;
    v.params = params;
    v.startPitch = params.pitch;
    v.startGain = params.gain;
    voices_.push_back(v);
    return v.id;
}

void RecordingAudio::Update(VoiceId voice, const VoiceParams& params) {
    // A stopped voice keeps the last settings it had while playing.
    if (Voice* v = Find(voice); v && v->playing) v->params = params;
}

void RecordingAudio::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

bool RecordingAudio::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

// The pointers lead into the list, so starting another voice or clearing may invalidate them.
std::vector<const RecordingAudio::Voice*> RecordingAudio::Playing() const {
    std::vector<const Voice*> out;
    for (const Voice& v : voices_)
        if (v.playing) out.push_back(&v);
    return out;
}

void RecordingAudio::FinishOneShots() {
    for (Voice& v : voices_)
        if (!v.params.loop) v.playing = false;
}

RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size()) return nullptr;
    return &voices_[voice - 1];
}

const RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size()) return nullptr;
    return &voices_[voice - 1];
}

}  // namespace engine
