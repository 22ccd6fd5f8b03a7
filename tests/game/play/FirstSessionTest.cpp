#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "MoneyLedger.h"
#include "PlaySession.h"
#include "engine/physics/Collider.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/money/CollectableMoney.h"
#include "game/money/IncomeButton.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace {

using engine::Vector2;
using game::DataManager;

constexpr float HandTolerance = 1.0f;  // pixels

// A fresh save played by finger through the tutorial to an income upgrade (see the test below).

void PlayFirstSession(std::shared_ptr<engine::MemoryPreferencesStore> save, int& currencyAtEnd) {
    play::PlaySession session(1, std::move(save));
    std::string error;
    ASSERT_TRUE(session.Load(&error)) << error;
    const size_t afterLoad = session.LogCapture().entries.size();
    play::MoneyLedger ledger(session.World());
    std::string firstFault;
    double faultTime = 0;
    session.OnFrame([&] {
        std::string fault = ledger.Observe();
        if (!fault.empty() && firstFault.empty()) {
            firstFault = fault;
            faultTime = session.Time();
        }
    });

    game::TouchController& touch = session.Touch();
    game::UnlockArea& tutorialZone = *touch.tutorialUnlockArea;
    game::StairsUnlockArea& stairsZone = *touch.stairUnlockArea;
    game::StoreController& firstShop =
        *tutorialZone.gameObject().GetComponentInParent<game::StoreController>();
    game::UIGamePlay& gamePlay = *game::GameManager::Instance()->uiManager->gamePlay;
    game::UIOverlay& overlay = *game::GameManager::Instance()->uiManager->overlay;
    engine::GameObject& hand = *gamePlay.tutoHand;
    ASSERT_EQ(session.Currency(), 1000);
    ASSERT_LE(tutorialZone.unlockPrice, 1000) << "the first shop is bought with the starting money";

    // The hand points at the first shop's zone 0.5 s after the start, not before.
    session.Step(29);
    EXPECT_FALSE(hand.ActiveInHierarchy());
    session.Step(1);
    ASSERT_TRUE(hand.ActiveInHierarchy()) << "at " << session.Time() << " s";
    Vector2 handAt{hand.transform().Position().x, hand.transform().Position().y};
    Vector2 zoneAt = session.ScreenPoint(tutorialZone.transform().Position());
    EXPECT_NEAR(handAt.x, zoneAt.x, HandTolerance);
    EXPECT_NEAR(handAt.y, zoneAt.y, HandTolerance);

    // While the first step is pending, the stairs zone does not react.
    session.TapObject(stairsZone.gameObject());
    EXPECT_FALSE(stairsZone.stairs->HasUnlocked());
    EXPECT_EQ(session.Currency(), 1000);

    // A tap buys the first shop for its price and moves the hand to the stairs.
    session.TapObject(tutorialZone.gameObject());
    EXPECT_TRUE(firstShop.HasUnlocked());
    EXPECT_EQ(session.Currency(), 1000 - tutorialZone.unlockPrice);
    EXPECT_TRUE(DataManager::IsStoreTutorial());
    ASSERT_TRUE(hand.ActiveInHierarchy());
    Vector2 stairsAt = session.ScreenPoint(stairsZone.transform().Position());
    EXPECT_NEAR(hand.transform().Position().x, stairsAt.x, HandTolerance);
    EXPECT_NEAR(hand.transform().Position().y, stairsAt.y, HandTolerance);

    // Customers come, visit and pay onto the shop's pile: cashAmount objects of 20 a visit.
    game::MoneyStashArea& pile = *firstShop.StashArea;
    game::MoneySpawner& spawner = *pile.moneySpawner;
    const int64_t visitPay = static_cast<int64_t>(firstShop.cashAmount) * 20;
    ASSERT_TRUE(
        session.RunUntil([&] { return spawner.ValuePaid() >= visitPay && spawner.ValueToDrop() == 0; }, 60))
        << "no visit was paid within a minute; customers counted: "
        << session.Customers().activeCustomerList.size();
    EXPECT_EQ(spawner.ValuePaid() % visitPay, 0);
    for (const auto& place : pile.StashPosHolders()) {
        if (const game::CollectableMoney* money = place.stashMoney.Get()) {
            EXPECT_EQ(money->GetValue(), 20);
        }
    }

    // A finger swept over the pile collects it; the counter rises by exactly what was collected
    // once the icons have arrived, and nothing else moves the currency meanwhile.
    int before = session.Currency();
    int64_t collected = session.SweepPile(pile, 10);
    EXPECT_GE(collected, visitPay);
    session.Run(1.2f);
    EXPECT_EQ(session.Currency(), before + collected);
    EXPECT_EQ(collected, spawner.ValuePaid() - spawner.ValueToDrop() - pile.ValueOnPile())
        << "everything this shop was paid is collected or still on its way to the pile";
    EXPECT_EQ(ledger.InFlight(), 0);

    // The stairs: bought with a tap, popularity up by 3, the upper floor's slots switched on.
    ASSERT_GE(session.Currency(), stairsZone.unlockPrice);
    float popularity = DataManager::Popularity();
    before = session.Currency();
    session.TapObject(stairsZone.gameObject());
    EXPECT_TRUE(stairsZone.stairs->HasUnlocked());
    EXPECT_EQ(session.Currency(), before - stairsZone.unlockPrice);
    EXPECT_FLOAT_EQ(DataManager::Popularity(), popularity + 3);
    EXPECT_TRUE(DataManager::IsStairTutorial());
    for (const auto& element : stairsZone.UnlockList)
        EXPECT_TRUE(element->ActiveInHierarchy()) << element->Name();

    // Until the drag step, the upgrade buttons stay off; a drag of more than 100 pixels ends the
    // tutorial, switches them on and makes the right-hand shop's zone touchable.
    ASSERT_TRUE(overlay.incomeButton && overlay.popularityButton);
    EXPECT_FALSE(overlay.incomeButton->interactable());
    EXPECT_FALSE(overlay.popularityButton->interactable());
    engine::Collider* rightZone = touch.storeRightUnlockArea->gameObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(rightZone);
    EXPECT_FALSE(rightZone->enabled());
    session.Drag({270, 420}, {270, 510}, 10);
    EXPECT_FALSE(DataManager::IsDragTutorial()) << "90 pixels are not a drag";
    session.Drag({270, 420}, {270, 560}, 10);
    EXPECT_TRUE(DataManager::IsDragTutorial());
    EXPECT_TRUE(overlay.incomeButton->interactable());
    EXPECT_TRUE(overlay.popularityButton->interactable());
    EXPECT_TRUE(rightZone->enabled());
    EXPECT_FALSE(hand.ActiveInHierarchy());

    // An income upgrade bought with the screen button: later visits pay 21 per object.
    ASSERT_TRUE(session.RunUntil([&] { return spawner.ValueToDrop() == 0; }, 5));
    session.SweepPile(pile, 10);
    session.Run(1.2f);
    before = session.Currency();
    session.TapUi(overlay.incomeButton->gameObject());
    EXPECT_FLOAT_EQ(DataManager::IncomeMultiplier(), 1.0f);
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 2);
    EXPECT_LT(session.Currency(), before);
    // A payment made before the upgrade may still be dropping its objects of 20.
    ASSERT_TRUE(session.RunUntil([&] { return spawner.ValueToDrop() == 0; }, 5));
    int64_t paidAtUpgrade = spawner.ValuePaid();
    std::unordered_set<engine::ObjectId> oldMoney;
    for (const auto& place : pile.StashPosHolders())
        if (const game::CollectableMoney* money = place.stashMoney.Get()) oldMoney.insert(money->Id());
    ASSERT_TRUE(session.RunUntil(
        [&] { return spawner.ValuePaid() > paidAtUpgrade && spawner.ValueToDrop() == 0; }, 60));
    EXPECT_EQ((spawner.ValuePaid() - paidAtUpgrade) % (firstShop.cashAmount * 21), 0);
    int newObjects = 0;
    for (const auto& place : pile.StashPosHolders())
        if (const game::CollectableMoney* money = place.stashMoney.Get())
            if (!oldMoney.count(money->Id())) {
                EXPECT_EQ(money->GetValue(), 21);
                ++newObjects;
            }
    EXPECT_GE(newObjects, firstShop.cashAmount);

    // Everything collected at the end arrives: nothing is left in flight.
    session.SweepPile(pile, 10);
    session.Run(1.2f);
    EXPECT_EQ(ledger.InFlight(), 0);
    EXPECT_GT(ledger.Added(), 0);
    EXPECT_TRUE(firstFault.empty()) << "at " << faultTime << " s: " << firstFault;
    std::vector<std::string> errors = session.ErrorsSince(afterLoad);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    currencyAtEnd = session.Currency();
}

// The first session on a fresh save, played only with a finger: the tutorial from the first
// shop to the camera drag, customers paying, the money collected, and an income upgrade.
// At every frame the money adds up: what the shops paid is still to drop, on a pile, flying
// to the counter or added to the currency. Then the game starts again on that save.
TEST(FirstSessionTest, FreshSavePlaysThroughTheTutorialKeepsEveryCoinAndComesBack) {
    auto save = std::make_shared<engine::MemoryPreferencesStore>();
    int savedCurrency = 0;
    {
        SCOPED_TRACE("first session");
        PlayFirstSession(save, savedCurrency);
        if (HasFatalFailure()) return;
    }

    SCOPED_TRACE("after a restart");
    play::PlaySession session(2, save);
    std::string error;
    ASSERT_TRUE(session.Load(&error)) << error;
    const size_t afterLoad = session.LogCapture().entries.size();
    session.Run(1.0f);
    EXPECT_EQ(session.Currency(), savedCurrency);
    game::TouchController& touch = session.Touch();
    game::StoreController& firstShop =
        *touch.tutorialUnlockArea->gameObject().GetComponentInParent<game::StoreController>();
    EXPECT_TRUE(firstShop.store->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(touch.tutorialUnlockArea->gameObject().ActiveInHierarchy());
    EXPECT_EQ(std::count(session.Level().storeList.begin(), session.Level().storeList.end(), firstShop.store),
              1);
    for (const auto& element : touch.stairUnlockArea->UnlockList) EXPECT_TRUE(element->ActiveInHierarchy());
    EXPECT_FALSE(game::GameManager::Instance()->uiManager->gamePlay->tutoHand->ActiveInHierarchy());
    // The income button offers its next level exactly when the saved currency covers its price.
    engine::Button& income = *game::GameManager::Instance()->uiManager->overlay->incomeButton;
    const auto* incomeButton = income.gameObject().GetComponent<game::IncomeButton>();
    ASSERT_TRUE(incomeButton);
    EXPECT_EQ(incomeButton->CurrentCost, 380) << "the price of the second level";
    EXPECT_EQ(income.interactable(), savedCurrency >= incomeButton->CurrentCost);

    // Customers come back on their own, and the income upgrade still counts.
    game::MoneySpawner& spawner = *firstShop.StashArea->moneySpawner;
    ASSERT_TRUE(session.RunUntil([&] { return spawner.ValuePaid() > 0 && spawner.ValueToDrop() == 0; }, 60));
    EXPECT_EQ(spawner.ValuePaid() % (firstShop.cashAmount * 21), 0);
    std::vector<std::string> errors = session.ErrorsSince(afterLoad);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

}  // namespace
