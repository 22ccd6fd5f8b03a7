#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

namespace engine {

class AudioListener;
class World;
class AudioSource;

// The world's audio: the enabled sources and listeners. It hands setting changes to the
// sources' sounds at once, forgets ended sounds at the end of every frame and stops every
// sound when the world ends.
class AudioService final : public WorldService {
public:
    explicit AudioService(World& /*world*/) {}

    // The current world's service, or null when it has none yet.
    static AudioService* Find();

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    // 1 while an enabled listener exists, else 0.
    float ListenerGain() const;
    // Every source's sounds take their current settings (after a mixer level changed).
    void Refresh();

    void OnPhase(FramePhase phase) override;

private:
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;
};

}  // namespace engine
