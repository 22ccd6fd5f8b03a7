/*
 * Sells income levels, with the saved level serving as the index into CostList. Awake subscribes
 * to currency updates and draws the first state; later updates refresh price, texts and
 * interactable state through CheckUpgradeable. SetIncomeMultiplerValue refreshes, tries to pay,
 * raises level and multiplier, then refreshes again for the new level.
 */
#include "game/money/IncomeButton.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/money/UpgradeFeedback.h"

namespace game {

void IncomeButton::Awake() {
    DataManager::OnCurrencyUpdated.Add(this, &IncomeButton::CheckUpgradeable);
    CheckUpgradeable(DataManager::Currency());
    // CheckUpgradeable returns early until the tutorial's drag step is done; this call shows "Max"
    // regardless of that step.
    setCurrentCost();
}

// Not added again on enable: the button is on the overlay, which is never switched off.
void IncomeButton::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &IncomeButton::CheckUpgradeable);
}

// Must hold before CostOf, which indexes the list without a check of its own. With three costs,
// levels 0 to 2 have a price and level 3 is the maximum.
bool IncomeButton::HasNextLevel(int level) const {
    return costData && level >= 0 && static_cast<size_t>(level) < costData->CostList.size();
}

int IncomeButton::CostOf(int level) const {
    return costData->CostList[static_cast<size_t>(level)];
}

void IncomeButton::SetInteractable(bool value) {
    if (engine::Button* button = incomeButtonObj.Get()) button->SetInteractable(value);
}

void IncomeButton::ShowLevel(int level) {
    CurrentCost = CostOf(level);
    if (engine::Text* text = CostText.Get()) text->SetText(std::to_string(CurrentCost));
    if (engine::Text* text = levelText.Get()) text->SetText("lvl" + std::to_string(level));
}

void IncomeButton::ShowMax() {
    if (engine::Text* text = levelText.Get()) text->SetText("Max");
    if (engine::GameObject* icon = moneyIcon.Get()) icon->SetActive(false);
    if (engine::Text* text = CostText.Get()) text->gameObject().SetActive(false);
}

void IncomeButton::CheckUpgradeable(int /*ChangeAmount*/) {
    if (!DataManager::IsDragTutorial()) return;
    int level = DataManager::IncomeButtonLevel();
    // Compared with the price shown before this refresh.
    if (DataManager::Currency() >= CurrentCost && HasNextLevel(level)) {
        ShowLevel(level);
        SetInteractable(true);
        return;
    }
    SetInteractable(false);
    if (HasNextLevel(level))
        ShowLevel(level);
    else
        ShowMax();
}

void IncomeButton::setCurrentCost() {
    if (!HasNextLevel(DataManager::IncomeButtonLevel())) ShowMax();
}

void IncomeButton::SetIncomeMultiplerValue() {
    CheckUpgradeable(DataManager::Currency());
    int level = DataManager::IncomeButtonLevel();
    // The button may still be interactable for a price the currency no longer covers.
    if (HasNextLevel(level) && DataManager::TrySpendCurrency(CostOf(level))) {
        DataManager::SetIncomeButtonLevel(level + 1);
        DataManager::SetIncomeMultiplier(DataManager::IncomeMultiplier() + 1.0f);
        UpgradeFeedback::Purchased();
        setCurrentCost();
    }
    CheckUpgradeable(DataManager::Currency());
}

}  // namespace game
