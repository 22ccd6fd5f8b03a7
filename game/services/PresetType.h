#pragma once

#include <cstdint>

namespace game {

// Haptic presets; the values are the haptics library's own preset numbers.
enum class PresetType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = -1,
};

}  // namespace game
