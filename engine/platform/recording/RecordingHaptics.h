#pragma once

#include <vector>

#include "engine/platform/HapticsBackend.h"

namespace engine {

// Keeps every preset that reached the device, with the engine time it was played at
// (0 when no world runs); tests install it.
class RecordingHaptics final : public HapticsBackend {
public:
    struct Played {
        int preset;
        double time;
        bool operator==(const Played&) const = default;
    };

    void Play(int preset) override;
    const std::vector<Played>& Plays() const { return plays_; }
    void Clear() { plays_.clear(); }

private:
    std::vector<Played> plays_;
};

}  // namespace engine
