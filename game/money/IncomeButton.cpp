#include "game/money/IncomeButton.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/core/DataManager.h"
#include "game/money/UpgradeFeedback.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

void IncomeButton::Awake() {
    if (engine::GameObject* icon = moneyIcon.Get())
        if (const auto* image = icon->GetComponent<engine::Image>()) _designedIcon = image->sprite();
    DataManager::OnCurrencyUpdated.Add(this, &IncomeButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Add(this, &IncomeButton::ColorsChanged);
    CheckUpgradeable(DataManager::Currency());
    setCurrentCost();
}

// Not added again on enable: the button is on the overlay, which is never switched off.
void IncomeButton::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &IncomeButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Remove(this, &IncomeButton::ColorsChanged);
}

void IncomeButton::ColorsChanged(bool /*colorBlind*/) {
    CheckUpgradeable(DataManager::Currency());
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

// The texts always show the next level and its price; until the tutorial's drag step is done
// the tutorial alone decides whether the button can be pressed.
void IncomeButton::CheckUpgradeable(int /*ChangeAmount*/) {
    const int level = DataManager::IncomeButtonLevel();
    const bool next = HasNextLevel(level);
    if (next)
        ShowLevel(level);
    else
        ShowMax();
    // Compared with the price just shown, so that the button never offers what cannot be bought.
    const bool affordable = next && DataManager::Currency() >= CurrentCost;
    if (engine::GameObject* icon = moneyIcon.Get())
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetSprite(AffordabilityPalette::Icon(_designedIcon, affordable));
    if (DataManager::IsDragTutorial()) SetInteractable(affordable);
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
