#include "game/services/HapticManager.h"

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace game {

float HapticManager::_lastHapticTime = 0.0f;

namespace {

float EngineTime() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? static_cast<float>(world->Time()) : 0.0f;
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
    const float now = EngineTime();
    if (now < _lastHapticTime + interval) return;
    _lastHapticTime = now;
    engine::Haptics::PlayPreset(static_cast<int>(type));
}

}  // namespace game
