/*
 * Keeps handles to the world's sources and listeners and tells the sources when something they
 * depend on changes. The presence of a listener acts as a gain of 0 or 1, and Refresh makes the
 * sources pass their settings on to their playing sounds.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioService* AudioService::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<AudioService>() : nullptr;
}

void AudioService::AddSource(AudioSource& source) {
    sources_.emplace_back(&source);
}

void AudioService::RemoveSource(AudioSource& source) {
    // Handles whose source is already gone are swept out in the same pass.
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return !h || h.Get() == &source; });
}

void AudioService::AddListener(AudioListener& listener) {
    // Taken before the listener is added: only a change from 0 to 1 alters what sources send, so a
    // second listener needs no refresh.
    bool wasHeard = ListenerGain() > 0.0f;
    listeners_.emplace_back(&listener);
    if (!wasHeard) Refresh();
}

void AudioService::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.Get() == &listener; });
    // While another listener remains the gain stays 1 and the sounds need no update.
    if (ListenerGain() == 0.0f) Refresh();
}

float AudioService::ListenerGain() const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Handle<AudioListener>& h) { return bool(h); })
               ? 1.0f
               : 0.0f;
}

void AudioService::Refresh() {
    // By index, not on a copy: a source's Sync touches its own sounds only, and a copy a frame
    // is an allocation a frame.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].Get()) s->Sync();
}

void AudioService::OnPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) Refresh();
}

}  // namespace engine
