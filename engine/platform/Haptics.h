#pragma once

#include <memory>

#include "engine/platform/HapticsBackend.h"

namespace engine {

// The engine's haptics: preset vibration patterns behind one global switch.
// Presets: 0 Selection, 1 Success, 2 Warning, 3 Failure, 4 LightImpact, 5 MediumImpact,
// 6 HeavyImpact, 7 RigidImpact, 8 SoftImpact.
// The switch starts on; while it is off nothing reaches the back end. The back end starts as
// NoHaptics, so headless runs never touch a device; the program installs SdlHaptics.
class Haptics {
public:
    static constexpr int kPresetCount = 9;

    static void SetHapticsActive(bool active);
    static bool HapticsActive();
    // Plays `preset` when the switch is on; a value outside 0..8 is refused with a warning.
    static void PlayPreset(int preset);

    // Installs a back end and returns the previous one; null installs NoHaptics.
    static std::shared_ptr<HapticsBackend> SetBackend(std::shared_ptr<HapticsBackend> backend);
};

}  // namespace engine
