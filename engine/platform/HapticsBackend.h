#pragma once

namespace engine {

// Plays one haptic preset (0..8, see Haptics) on a device.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(int preset) = 0;
};

}  // namespace engine
