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

// The popularity upgrade: each level raises popularity by 3, so more customers visit at once.
class PopularityButton : public engine::Behaviour {
public:
    static constexpr float PopularityStep = 3.0f;
    // Above this popularity the button offers no further level.
    static constexpr float MaxPopularity = 50.0f;

    int CurrentCost = 0;  // price of the next level
    engine::Handle<engine::Button> popularityButton;
    engine::AssetRef<IncomeButtonCostData> costData;
    engine::Handle<engine::Text> CostText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::GameObject> popularityText;
    engine::Handle<engine::GameObject> moneyImage;

    void Awake() override;
    void OnDisable() override;

    void setCurrentCost();
    // Shows "Max" when nothing is left, and once the tutorial's drag step is done refreshes the
    // interactable state.
    void CheckUpgradeable(int ChangeAmount);
    // The purchase, bound to the button's click. Pays only while the currency is above the
    // price, as the button shows.
    void IncreasePopularity();

private:
    void ColorsChanged(bool colorBlind);
    bool HasNextLevel(int level) const;
    void ShowMax();
    void SetInteractable(bool value);

    engine::Sprite _designedIcon;  // the money icon's own sprite, kept while it shows the lock
};

}  // namespace game
