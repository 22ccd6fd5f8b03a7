/*
 * Checks how the two upgrade buttons price, sell and disable their levels, with components in a
 * test world and no simulated input: the tests call the purchase methods directly. The helpers
 * build the widgets under an inactive root, wire a button component to them and then activate it.
 * From there the state passes through DataManager: a test writes currency, levels or the drag-step
 * flag there, and reads the outcome from it, from the texts and from interactable(). At level n
 * the price is entry n of the list, so {0, 100, 250} sells two levels and ends at level 3.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MoneyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/money/IncomeButton.h"
#include "game/money/PopularityButton.h"

namespace game {
namespace {

using test::MoneyFixture;

// A button with its price text, level text and money icon, as on the overlay.
struct Widgets {
    // The world owns these objects; the pointers are borrowed and dangle once the root is
    // destroyed.
    engine::GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* level = nullptr;
    engine::GameObject* icon = nullptr;
};

class UpgradeButtonsTest : public MoneyFixture {
protected:
    void SetUp() override {
        MoneyFixture::SetUp();
        StartGame();
    }

    // The root is switched off before its components are added and is handed back that way,
    // because MakeIncome and MakePopularity still have to fill in the button's fields.
    Widgets MakeWidgets(const std::string& name) {
        Widgets w;
        w.root = &world.CreateGameObject(name);
        w.root->SetActive(false);
        w.button = &w.root->AddComponent<engine::Button>();
        w.cost = &world.CreateGameObject("Cost", w.root).AddComponent<engine::Text>();
        w.level = &world.CreateGameObject("Level", w.root).AddComponent<engine::Text>();
        w.icon = &world.CreateGameObject("Icon", w.root);
        return w;
    }
    // The index is the current level: at level 1 the price is entry 1. The tests put 0 in entry 0,
    // which is not charged.
    static std::shared_ptr<IncomeButtonCostData> Costs(std::vector<int> list) {
        auto data = std::make_shared<IncomeButtonCostData>();
        data->CostList = std::move(list);
        return data;
    }
    IncomeButton& MakeIncome(std::vector<int> costs) {
        income = MakeWidgets("Income");
        auto& b = income.root->AddComponent<IncomeButton>();
        b.incomeButtonObj = income.button;
        b.costData = Costs(std::move(costs));
        b.CostText = income.cost;
        b.levelText = income.level;
        b.moneyIcon = income.icon;
        // Activation comes last, after the price list, texts and icon are assigned, because the
        // tests expect the right texts as soon as this function returns. Activated earlier, the
        // component could start with empty fields.
        income.root->SetActive(true);
        return b;
    }
    PopularityButton& MakePopularity(std::vector<int> costs) {
        popularity = MakeWidgets("Popularity");
        auto& b = popularity.root->AddComponent<PopularityButton>();
        b.popularityButton = popularity.button;
        b.costData = Costs(std::move(costs));
        b.CostText = popularity.cost;
        b.levelText = popularity.level;
        b.moneyImage = popularity.icon;
        popularity.root->SetActive(true);
        return b;
    }

    // Filled by the latest MakeIncome or MakePopularity call. They are null before it and stale
    // after the root is destroyed, so the tests read them only in between.
    Widgets income;
    Widgets popularity;
};

TEST_F(UpgradeButtonsTest, IncomeLevelsArePaidInTurnUpToMax) {
    DataManager::SetIsDragTutorial(true);
    DataManager::SetCurrency(1000);
    // The label shows the current level, while the price text shows what the next one costs.
    IncomeButton& button = MakeIncome({0, 100, 250});
    EXPECT_EQ(income.level->text(), "lvl1");
    EXPECT_EQ(income.cost->text(), "100");
    EXPECT_TRUE(income.button->interactable());

    // Pays entry 1: 1000 - 100 = 900. The multiplier goes from 0 to 1 while the level goes from 1
    // to 2, so it trails the level by one.
    button.SetIncomeMultiplerValue();
    EXPECT_EQ(DataManager::Currency(), 900);
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 2);
    EXPECT_FLOAT_EQ(DataManager::IncomeMultiplier(), 1.0f);
    EXPECT_EQ(income.level->text(), "lvl2");
    EXPECT_EQ(income.cost->text(), "250");

    // Pays entry 2: 900 - 250 = 650. Level 3 has no entry in a list of three, so the label turns
    // to Max and the price and icon are hidden.
    button.SetIncomeMultiplerValue();
    EXPECT_EQ(DataManager::Currency(), 650);
    EXPECT_EQ(income.level->text(), "Max");
    EXPECT_FALSE(income.cost->gameObject().ActiveSelf());
    EXPECT_FALSE(income.icon->ActiveSelf());
    EXPECT_FALSE(income.button->interactable());

    // This call goes past the disabled button, so the refusal has to come from the method itself.
    button.SetIncomeMultiplerValue();
    EXPECT_EQ(DataManager::Currency(), 650) << "nothing is left to buy";
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 3);
}

TEST_F(UpgradeButtonsTest, IncomeTestsAtLeastThePricePopularityMoreThanItAndAtMost50) {
    struct Case {
        int currency;
        float popularity;
        bool income, popularity_;
    };
    const Case cases[] = {
        {100, 5.0f, true, false},    // equal to the price: >= but not >
        {101, 5.0f, true, true},     //
        {99, 5.0f, false, false},    //
        {1000, 50.0f, true, true},   // 50 still grows
        {1000, 50.5f, true, false},  // above 50 whatever the currency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.currency) + " at popularity " + std::to_string(c.popularity));
        DataManager::SetIsDragTutorial(true);
        DataManager::SetPopularity(c.popularity);
        MakeIncome({0, 100, 250});
        MakePopularity({0, 100, 250});
        DataManager::SetCurrency(c.currency);  // the income button now compares with price 100
        // No frame is run between the currency write and these checks, so the buttons must follow
        // the write at once.
        EXPECT_EQ(income.button->interactable(), c.income);
        EXPECT_EQ(popularity.button->interactable(), c.popularity_);
        // Without this, the buttons of earlier cases would live on in the world while the fields
        // point at the new ones.
        world.DestroyImmediate(*income.root);
        world.DestroyImmediate(*popularity.root);
    }
}

TEST_F(UpgradeButtonsTest, APurchaseTheCurrencyDoesNotCoverPaysNothing) {
    DataManager::SetIsDragTutorial(true);
    DataManager::SetCurrency(50);
    IncomeButton& incomeButton = MakeIncome({0, 100, 250});
    income.button->SetInteractable(true);  // as the scene or the tutorial may leave it
    // The price is 100 and the currency 50, so currency, level and multiplier stay put, and the
    // refused press switches the button back off.
    incomeButton.SetIncomeMultiplerValue();
    EXPECT_EQ(DataManager::Currency(), 50) << "never below zero";
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 1);
    EXPECT_FLOAT_EQ(DataManager::IncomeMultiplier(), 0.0f);
    EXPECT_FALSE(income.button->interactable());

    // With a price of 50 the currency would pass an at-least test but not a more-than test, which
    // is where the two buttons differ.
    PopularityButton& popularityButton = MakePopularity({0, 50, 250});
    popularity.button->SetInteractable(true);  // as the scene or the tutorial may leave it
    popularityButton.IncreasePopularity();
    EXPECT_EQ(DataManager::Currency(), 50) << "the price equals the currency: not more than it";
    EXPECT_EQ(DataManager::PopuarityButtonlevel(), 1);
    EXPECT_FLOAT_EQ(DataManager::Popularity(), 5.0f);

    // One more than the price is enough: 51 - 50 = 1 is left, popularity rises by 3 from 5 to 8,
    // and the next price is entry 2.
    DataManager::SetCurrency(51);
    popularityButton.IncreasePopularity();
    EXPECT_EQ(DataManager::Currency(), 1);
    EXPECT_EQ(DataManager::PopuarityButtonlevel(), 2);
    EXPECT_FLOAT_EQ(DataManager::Popularity(), 8.0f);
    EXPECT_EQ(popularity.cost->text(), "250");
    EXPECT_EQ(popularity.level->text(), "lvl2");
}

TEST_F(UpgradeButtonsTest, BeforeTheDragStepTheButtonsKeepTheStateTheyWereGiven) {
    DataManager::SetCurrency(0);
    MakeIncome({0, 100});
    MakePopularity({0, 100});
    income.button->SetInteractable(false);
    popularity.button->SetInteractable(false);
    // 5000 beats the price of 100 under either comparison, so only the unfinished drag step can
    // keep the buttons off.
    DataManager::SetCurrency(5000);
    EXPECT_FALSE(income.button->interactable());
    EXPECT_FALSE(popularity.button->interactable());
    // The texts are filled from the start, so the buttons never show a coin without a price.
    EXPECT_EQ(income.level->text(), "lvl1");
    EXPECT_EQ(income.cost->text(), "100");
    EXPECT_EQ(popularity.level->text(), "lvl1");
    EXPECT_EQ(popularity.cost->text(), "100");
}

// The buttons compare with the price they show: they never look affordable when a press would
// buy nothing, nor stay bright after a purchase that leaves too little for the next level.
TEST_F(UpgradeButtonsTest, TheButtonsOfferOnlyWhatTheCurrencyCoversAtTheShownPrice) {
    DataManager::SetIsDragTutorial(true);
    struct Case {
        const char* what;
        int currency;
        bool buyFirst;  // buy level 1 (100) before looking
        bool income, popularity_;
    };
    const Case cases[] = {
        {"started with less than the price", 99, false, false, false},
        {"started with the price", 100, false, true, false},
        {"started with more than the price", 101, false, true, true},
        {"bought, and the rest does not cover the next price", 300, true, false, false},
        {"bought, and the rest covers the next price", 400, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Levels live in DataManager and outlast the destroyed buttons, so a case that bought
        // would leave the next one at level 2.
        DataManager::SetIncomeButtonLevel(1);
        DataManager::SetPopuarityButtonlevel(1);
        // Set before the buttons exist, so the cases without a purchase check the state given at
        // creation.
        DataManager::SetCurrency(c.currency);
        IncomeButton& incomeButton = MakeIncome({0, 100, 250});
        PopularityButton& popularityButton = MakePopularity({0, 100, 250});
        if (c.buyFirst) {
            incomeButton.SetIncomeMultiplerValue();
            // Restores the case's currency so that both purchases start from the same sum. With
            // 300, each leaves 200, below the next price of 250; with 400, each leaves 300, which
            // covers it.
            DataManager::SetCurrency(c.currency);
            popularityButton.IncreasePopularity();
            EXPECT_EQ(income.cost->text(), "250");
            EXPECT_EQ(popularity.cost->text(), "250");
        }
        EXPECT_EQ(income.button->interactable(), c.income);
        EXPECT_EQ(popularity.button->interactable(), c.popularity_);
        world.DestroyImmediate(*income.root);
        world.DestroyImmediate(*popularity.root);
    }
}

TEST_F(UpgradeButtonsTest, ListsWithNothingToBuyShowMax) {
    // At level 1 neither list has an entry 1, so both buttons start at their maximum.
    for (const std::vector<int>& costs : {std::vector<int>{}, std::vector<int>{0}}) {
        SCOPED_TRACE(costs.size());
        // The second pass would otherwise inherit the true set by the first. With the flag off,
        // the checks show that Max disables the popularity button even before the drag step.
        DataManager::SetIsDragTutorial(false);
        MakeIncome(costs);
        MakePopularity(costs);
        EXPECT_EQ(income.level->text(), "Max") << "at creation";
        EXPECT_EQ(popularity.level->text(), "Max") << "at creation";
        EXPECT_FALSE(popularity.icon->ActiveSelf());
        EXPECT_FALSE(popularity.button->interactable()) << "at creation";
        DataManager::SetIsDragTutorial(true);
        // Writes the amount back unchanged, so the checks below see the buttons after a currency
        // write with the drag step done.
        DataManager::SetCurrency(DataManager::Currency());
        EXPECT_EQ(popularity.level->text(), "Max");
        EXPECT_FALSE(income.button->interactable());
        world.DestroyImmediate(*income.root);
        world.DestroyImmediate(*popularity.root);
    }
}

}  // namespace
}  // namespace game
