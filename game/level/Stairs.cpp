/*
 * Brings a flight of stairs and its pay zone into line with the saved bought flag. Start links the
 * zone back to these stairs, then puts it into its bought or its not-bought state.
 */
#include "game/level/Stairs.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/level/StairsUnlockArea.h"

namespace game {

bool Stairs::HasUnlocked() const {
    return DataManager::GetObjectFlag(_flagKey, saveKey);
}

void Stairs::SetHasUnlocked(bool value) {
    DataManager::SetObjectFlag(_flagKey, saveKey, value);
}

void Stairs::OnEnable() {
    transform().SetLocalScale({0, 0, 0});
    engine::DOScale(transform(), engine::Vector3{1, 1, 1}, 0.4f);
}

void Stairs::Start() {
    StairsUnlockArea* area = UnlockArea.Get();
    // The zone's Unlock stops with an error while this link is empty, so it is made before any of
    // the branches below.
    if (area) area->stairs = this;
    if (UnlockedByDefault) SetHasUnlocked(true);
    if (!area) {
        // Stairs open from the start (the ground floor's) need no zone.
        if (!HasUnlocked()) LogManager::LogError("Stairs: UnlockArea is not set", this);
        return;
    }
    if (HasUnlocked()) {
        area->SetUnlock();
        return;
    }
    area->gameObject().SetActive(true);
    area->SwitchOffUnlockables();
}

}  // namespace game
