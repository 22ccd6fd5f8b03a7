#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/money/IncomeButtonCostData.h"

namespace game {

// The income upgrade: each level raises the income multiplier by 1, so every money object a
// visit drops is worth one more.
class IncomeButton : public engine::Behaviour {
public:
    int CurrentCost = 0;  // the price of the next level, as shown
    engine::Handle<engine::Button> incomeButtonObj;
    engine::AssetRef<IncomeButtonCostData> costData;
    engine::Handle<engine::Text> CostText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::GameObject> moneyIcon;

    void Awake() override;
    void OnDisable() override;

    // Refreshes price and texts, and once the tutorial's drag step is done the interactable state:
    // interactable exactly when a level is left and the currency covers its price.
    void CheckUpgradeable(int ChangeAmount);
    // The purchase, bound to the button's click. Pays only what the currency covers.
    void SetIncomeMultiplerValue();
    // Shows "Max" once every level is bought.
    void setCurrentCost();

private:
    void ColorsChanged(bool colorBlind);
    bool HasNextLevel(int level) const;
    int CostOf(int level) const;
    void ShowLevel(int level);
    void ShowMax();
    void SetInteractable(bool value);

    engine::Sprite _designedIcon;  // the money icon's own sprite, kept while it shows the lock
};

}  // namespace game
