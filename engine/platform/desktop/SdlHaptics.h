#pragma once

#include <cstdint>

#include "engine/platform/HapticsBackend.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

// Plays presets as rumbles on the first SDL haptic device, or else on the first game
// controller that can rumble. Without either, presets are dropped.
class SdlHaptics final : public HapticsBackend {
public:
    // A preset as a rumble: strength 0..1 and length.
    struct Pattern {
        float strength;
        uint32_t milliseconds;
    };

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(int preset) override;
    bool HasDevice() const { return haptic_ || controller_; }

    // The rumble of preset 0..8; callers check the range.
    static Pattern PatternFor(int preset);

private:
    bool initialized_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
