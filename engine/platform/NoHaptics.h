#pragma once

#include "engine/platform/HapticsBackend.h"

namespace engine {

// For hosts without a vibration motor: every preset is dropped.
class NoHaptics final : public HapticsBackend {
public:
    void Play(int /*preset*/) override {}
};

}  // namespace engine
