#include "engine/platform/web/BrowserHaptics.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/web/BrowserCalls.h"

namespace engine {

namespace {

// On and off times in milliseconds, at most four each: a vibration motor has no strength to
// set, so weight is length. Notifications are patterns, impacts one pulse.
struct Pattern {
    int times[4];
    int count;
};
constexpr Pattern kPatterns[Haptics::kPresetCount] = {
    {{8}, 1},               // Selection
    {{20, 60, 30}, 3},      // Success
    {{40, 80, 40}, 3},      // Warning
    {{50, 50, 50, 50}, 4},  // Failure
    {{12}, 1},              // LightImpact
    {{22}, 1},              // MediumImpact
    {{40}, 1},              // HeavyImpact
    {{15}, 1},              // RigidImpact
    {{30}, 1},              // SoftImpact
};

}  // namespace

void BrowserHaptics::Play(int preset) {
    if (preset < 0 || preset >= Haptics::kPresetCount) return;
    const Pattern& p = kPatterns[preset];
    storeys_vibrate(p.times, p.count);
}

}  // namespace engine
