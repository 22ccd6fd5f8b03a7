#include "game/services/HapticManager.h"

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace game {

double HapticManager::_lastHapticTime = 0.0;

namespace {

// The engine's margin for time reached, as routine waits use: engine time is a sum of float
// steps, so a call one interval after the last accepted one may read a hair below the sum.
constexpr double TimeSlack = 1e-6;

double EngineTime() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->Time() : 0.0;
}

}  // namespace

void HapticManager::SetHapticsActive(bool status) {
    engine::Haptics::SetHapticsActive(status);
}

void HapticManager::GenerateHaptic(PresetType type) {
    if (!engine::Haptics::HapticsActive()) return;
    engine::Haptics::PlayPreset(static_cast<int>(type));
}

void HapticManager::GenerateHapticWithInterval(PresetType type, float interval) {
    if (!engine::Haptics::HapticsActive()) return;
    const double now = EngineTime();
    if (now + TimeSlack < _lastHapticTime + static_cast<double>(interval)) return;
    _lastHapticTime = now;
    engine::Haptics::PlayPreset(static_cast<int>(type));
}

}  // namespace game
