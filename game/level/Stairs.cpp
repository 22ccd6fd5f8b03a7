#include "game/level/Stairs.h"

#include "game/core/DataManager.h"

namespace game {

bool Stairs::HasUnlocked() const {
    return DataManager::GetObjectFlag(saveKey);
}

void Stairs::SetHasUnlocked(bool value) {
    DataManager::SetObjectFlag(saveKey, value);
}

void Stairs::Start() {
    if (UnlockedByDefault) SetHasUnlocked(true);
}

}  // namespace game
