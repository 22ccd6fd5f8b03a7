/*
 * Plays short rumble patterns on the first device that supports them. The constructor picks that
 * device once, a haptic device before a game controller, and Play turns a preset into strength and
 * duration for it. When SDL or a device is missing, the failure is at most a debug log line and
 * nothing is played.
 */
#include "engine/platform/desktop/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Libraries.h"

namespace engine {

namespace {

// Ticks are short and light, notifications long, impacts scale with their weight; rigid is a
// hard short knock, soft a weak long one.
constexpr SdlHaptics::Pattern kPatterns[Haptics::kPresetCount] = {
    {0.25f, 20},   // Selection
    {0.50f, 120},  // Success
    {0.70f, 160},  // Warning
    {1.00f, 240},  // Failure
    {0.30f, 30},   // LightImpact
    {0.55f, 45},   // MediumImpact
    {0.85f, 60},   // HeavyImpact
    {1.00f, 25},   // RigidImpact
    {0.40f, 70},   // SoftImpact
};

}  // namespace

// Out-of-range presets give the first or last row here, while Play ignores them.
SdlHaptics::Pattern SdlHaptics::PatternFor(int preset) {
    return kPatterns[std::clamp(preset, 0, Haptics::kPresetCount - 1)];
}

SdlHaptics::SdlHaptics() {
    if (std::string why; !SdlAvailable(&why)) {
        Log::Debug("Haptics: SDL haptics unavailable: " + why);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Debug(std::string("Haptics: SDL haptics unavailable: ") + SDL_GetError());
        return;
    }
    initialized_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Rumble must be initialised before SDL_HapticRumblePlay can be used; a device that fails
        // either step is closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else
            SDL_HapticClose(h);
    }
    // Reached with an empty haptic_ only. Controllers connected later are not picked up.
    for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
            controller_ = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
}

SdlHaptics::~SdlHaptics() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    // Comes after the devices are closed, and only if the constructor's init succeeded, to keep
    // SDL's subsystem count balanced.
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Play(int preset) {
    if (!HasDevice() || preset < 0 || preset >= Haptics::kPresetCount) return;
    const Pattern p = PatternFor(preset);
    if (haptic_) {
        SDL_HapticRumblePlay(haptic_, p.strength, p.milliseconds);
        return;
    }
    // Scales 0..1 to the 16-bit range: 0.5 gives 32767.5, rounded to 32768, and 1.0 gives 65535.
    // Both motors get the same level.
    const auto level = static_cast<Uint16>(std::lround(p.strength * 0xFFFF));
    SDL_GameControllerRumble(controller_, level, level, p.milliseconds);
}

}  // namespace engine
