/*
 * Sells popularity levels for currency: the saved level indexes the cost list, and the price found
 * there is cached in CurrentCost. setCurrentCost alone writes that cache, while CheckUpgradeable
 * and IncreasePopularity only read it, so the price has to be loaded before either can judge or
 * charge correctly. Currency and colour-blind events both lead to CheckUpgradeable, which keeps
 * the icon and the button in step with the balance.
 */
#include "game/money/PopularityButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/DataManager.h"
#include "game/money/UpgradeFeedback.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

void PopularityButton::Awake() {
    // Read before the first CheckUpgradeable, which replaces the sprite on this same image.
    if (engine::GameObject* icon = moneyImage.Get())
        if (const auto* image = icon->GetComponent<engine::Image>()) _designedIcon = image->sprite();
    DataManager::OnCurrencyUpdated.Add(this, &PopularityButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Add(this, &PopularityButton::ColorsChanged);
    // Must precede the check: CurrentCost starts at 0, and against that any positive balance would
    // pass as enough.
    setCurrentCost();
    CheckUpgradeable(DataManager::Currency());
}

// Not added again on enable: the button is on the overlay, which is never switched off.
void PopularityButton::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &PopularityButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Remove(this, &PopularityButton::ColorsChanged);
}

void PopularityButton::ColorsChanged(bool /*colorBlind*/) {
    CheckUpgradeable(DataManager::Currency());
}

// With three prices, levels 0 to 2 have a next level and level 3 is the end. Missing cost data
// counts as the end too.
bool PopularityButton::HasNextLevel(int level) const {
    return costData && level >= 0 && static_cast<size_t>(level) < costData->CostList.size();
}

void PopularityButton::SetInteractable(bool value) {
    if (engine::Button* button = popularityButton.Get()) button->SetInteractable(value);
}

void PopularityButton::ShowMax() {
    if (engine::GameObject* icon = moneyImage.Get()) icon->SetActive(false);
    if (engine::Text* text = CostText.Get()) text->gameObject().SetActive(false);
    if (engine::Text* text = levelText.Get()) text->SetText("Max");
}

void PopularityButton::setCurrentCost() {
    int level = DataManager::PopuarityButtonlevel();
    // CurrentCost and the texts keep their last values here; switching to "Max" is left to
    // CheckUpgradeable.
    if (!HasNextLevel(level)) {
        SetInteractable(false);
        return;
    }
    CurrentCost = costData->CostList[static_cast<size_t>(level)];
    if (engine::Text* text = CostText.Get()) text->SetText(std::to_string(CurrentCost));
    if (engine::Text* text = levelText.Get()) text->SetText("lvl" + std::to_string(level));
}

void PopularityButton::CheckUpgradeable(int /*ChangeAmount*/) {
    const bool next = HasNextLevel(DataManager::PopuarityButtonlevel());
    // "Max" shows as soon as nothing is left, tutorial or not.
    if (!next) ShowMax();
    // The popularity limit is tested before the step is added, so a purchase at 50 is still
    // allowed and ends at 53; the next one is refused.
    const bool affordable =
        next && DataManager::Currency() > CurrentCost && DataManager::Popularity() <= MaxPopularity;
    if (engine::GameObject* icon = moneyImage.Get())
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetSprite(AffordabilityPalette::Icon(_designedIcon, affordable));
    if (DataManager::IsDragTutorial()) SetInteractable(affordable);
}

void PopularityButton::IncreasePopularity() {
    int level = DataManager::PopuarityButtonlevel();
    if (!HasNextLevel(level)) {
        SetInteractable(false);
        return;
    }
    // The same test as the button's: strictly more than the price, and room to grow.
    if (CurrentCost < 0 ||
        !(DataManager::Currency() > CurrentCost && DataManager::Popularity() <= MaxPopularity)) {
        CheckUpgradeable(DataManager::Currency());
        return;
    }
    DataManager::SetPopuarityButtonlevel(level + 1);
    // Charges the cached price of the level just bought, so setCurrentCost may load the following
    // price only after this.
    DataManager::SetCurrency(DataManager::Currency() - CurrentCost);
    float popularity = DataManager::Popularity() + PopularityStep;
    DataManager::SetPopularity(popularity);
    UpgradeFeedback::Purchased();
    engine::Log::Info(std::to_string(popularity));
    setCurrentCost();
    CheckUpgradeable(DataManager::Currency());
}

}  // namespace game
