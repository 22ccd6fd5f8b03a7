#include "game/level/LevelGoal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/level/Stairs.h"
#include "game/level/StoreController.h"
#include "game/level/UpgradeButton.h"

namespace game {

bool LevelGoal::Part::Bought() const {
    if (const StoreController* s = slot.Get()) return s->HasUnlocked();
    if (const Stairs* s = stairs.Get()) return s->HasUnlocked();
    if (const UpgradeButton* u = upgrade.Get()) return u->HasUpgrade();
    // A part that is gone can never be bought; it does not hold the level back.
    return true;
}

void LevelGoal::Awake() {
    left_.clear();
    // Whatever is open from the start is not a purchase: only its shop's upgrade is.
    for (StoreController* slot : gameObject().GetComponentsInChildren<StoreController>(true))
        if (!slot->UnlockedByDefault) left_.push_back({slot, nullptr, nullptr});
    for (Stairs* stairs : gameObject().GetComponentsInChildren<Stairs>(true))
        if (!stairs->UnlockedByDefault) left_.push_back({nullptr, stairs, nullptr});
    for (UpgradeButton* upgrade : gameObject().GetComponentsInChildren<UpgradeButton>(true))
        left_.push_back({nullptr, nullptr, upgrade});
    total_ = static_cast<int>(left_.size());
}

void LevelGoal::OnEnable() {
    DataManager::OnCurrencyUpdated.Add(this, &LevelGoal::OnCurrencyUpdated);
    if (HasStarted()) Check();
}

void LevelGoal::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &LevelGoal::OnCurrencyUpdated);
    // The wait ends with the script; enabled again, it looks afresh.
    finishing_ = false;
}

void LevelGoal::Start() {
    Check();
}

void LevelGoal::OnCurrencyUpdated(int) {
    Check();
}

void LevelGoal::Check() {
    // Nothing is ever sold back: what is bought leaves the list for good.
    const size_t before = left_.size();
    std::erase_if(left_, [](const Part& part) { return part.Bought(); });
    if (left_.size() != before) OnProgressChanged.Invoke();
    if (!left_.empty() || finishing_) return;
    finishing_ = true;
    StartRoutine(Finish(settleSeconds));
}

engine::Routine LevelGoal::Finish(float settle) {
    co_await engine::WaitForSeconds{settle};
    // Bought out before play began (the start screen up), the level ends once play begins.
    for (;;) {
        GameManager* game = GameManager::Instance();
        if (!game) co_return;
        const ::game::GameState state = game->GameState();
        if (state == ::game::GameState::Gameplay) {
            game->LevelFinish(true);
            co_return;
        }
        if (state != ::game::GameState::Loading && state != ::game::GameState::Ready) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
