#include "game/money/IncomeButton.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/money/UpgradeFeedback.h"

namespace game {

void IncomeButton::Awake() {
    DataManager::OnCurrencyUpdated.Add(this, &IncomeButton::CheckUpgradeable);
    CheckUpgradeable(DataManager::Currency());
    setCurrentCost();
}

// Not added again on enable: the button is on the overlay, which is never switched off.
void IncomeButton::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &IncomeButton::CheckUpgradeable);
}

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

// The texts always show the next level and its price; until the tutorial's drag step is done
// the tutorial alone decides whether the button can be pressed.
void IncomeButton::CheckUpgradeable(int /*ChangeAmount*/) {
    const int level = DataManager::IncomeButtonLevel();
    const bool next = HasNextLevel(level);
    if (next)
        ShowLevel(level);
    else
        ShowMax();
    if (!DataManager::IsDragTutorial()) return;
    // Compared with the price just shown, so that the button never offers what cannot be bought.
    SetInteractable(next && DataManager::Currency() >= CurrentCost);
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
