#pragma once

#include "engine/platform/HapticsBackend.h"

namespace engine {

// Plays presets through the browser's vibration call (navigator.vibrate) where it has one;
// elsewhere (desktop browsers, iOS) presets are dropped.
class BrowserHaptics final : public HapticsBackend {
public:
    void Play(int preset) override;
};

}  // namespace engine
