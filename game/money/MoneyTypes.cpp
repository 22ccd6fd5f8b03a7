/*
 * Ties the money classes to the string names that designer data uses, so that data can name them
 * and set their fields. The stash area and the price list also hand the registry a check that
 * reports bad values against the field concerned. Two button methods are then registered by name
 * for UI events. The quoted names are the contract with the data: renaming a C++ member does not
 * change them, and changing a string cuts off data that still uses the old one.
 */
#include "game/money/MoneyTypes.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiEvents.h"
#include "game/money/CollectableMoney.h"
#include "game/money/IncomeButton.h"
#include "game/money/IncomeButtonCostData.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/money/PopularityButton.h"

namespace game {

namespace {
// A grid without places has nowhere to put money.
void CheckStashArea(const MoneyStashArea& area, const engine::DataCheck& check) {
    // The tests are independent, so one area can report several errors: xCount 0 with
    // maxStashHeight 11 gives two.
    if (area.xCount < 1) check.Error("xCount", "xCount must be at least 1 (places per row)");
    if (area.zCount < 1) check.Error("zCount", "zCount must be at least 1 (rows per layer)");
    if (area.maxStashHeight < 1 || area.maxStashHeight > 10)
        check.Error("maxStashHeight", "maxStashHeight must be from 1 to 10");
}

void CheckCosts(const IncomeButtonCostData& costs, const engine::DataCheck& check) {
    // Each negative price gets its own error with its index in the path: for 10, -5, 20 that is
    // CostList/1. A price of zero passes, and so does an empty list.
    for (size_t i = 0; i < costs.CostList.size(); ++i)
        if (costs.CostList[i] < 0)
            check.Error("CostList/" + std::to_string(i), "a price must not be below zero");
}
}  // namespace

void RegisterMoneyTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<MoneyStashArea>("MoneyStashArea")
        .Field("xCount", &MoneyStashArea::xCount)
        .Field("zCount", &MoneyStashArea::zCount)
        .Field("maxStashHeight", &MoneyStashArea::maxStashHeight)
        .Field("stashOffset", &MoneyStashArea::stashOffset)
        .Field("stashRotation", &MoneyStashArea::stashRotation)
        .Check(CheckStashArea);
    r.Register<MoneySpawner>("MoneySpawner");
    r.Register<CollectableMoney>("CollectableMoney").Field("boxCollider", &CollectableMoney::boxCollider);
    r.RegisterAsset<IncomeButtonCostData>("IncomeButtonCostData")
        .Field("CostList", &IncomeButtonCostData::CostList)
        .Check(CheckCosts);
    r.Register<IncomeButton>("IncomeButton")
        .Field("incomeButtonObj", &IncomeButton::incomeButtonObj)
        .Field("costData", &IncomeButton::costData)
        .Field("CostText", &IncomeButton::CostText)
        .Field("levelText", &IncomeButton::levelText)
        .Field("moneyIcon", &IncomeButton::moneyIcon);
    r.Register<PopularityButton>("PopularityButton")
        .Field("popularityButton", &PopularityButton::popularityButton)
        .Field("costData", &PopularityButton::costData)
        .Field("CostText", &PopularityButton::CostText)
        .Field("levelText", &PopularityButton::levelText)
        .Field("popularityText", &PopularityButton::popularityText)
        .Field("moneyImage", &PopularityButton::moneyImage);

    engine::UiEvents::RegisterMethod<IncomeButton>("SetIncomeMultiplerValue",
                                                   &IncomeButton::SetIncomeMultiplerValue);
    // This name is how the button's click reaches the purchase.
    engine::UiEvents::RegisterMethod<PopularityButton>("IncreasePopularity",
                                                       &PopularityButton::IncreasePopularity);
}

}  // namespace game
