#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "MoneyLedger.h"
#include "PlaySession.h"
#include "engine/physics/Collider.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/level/LevelController.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/MoneyStashArea.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace {

using game::DataManager;

constexpr float PlayMinutes = 10.0f;
constexpr double StuckSeconds = 60.0;
constexpr float ProgressDistance = 0.5f;  // metres a customer must cover to count as moving on

// A customer counted by the manager, with the last time it moved on.
struct Watch {
    engine::Vector3 mark;
    double since = 0;
};

// Ten minutes of play after the tutorial, with popularity at 60: the player swipes between the
// ends of the building, buys the zones, shop upgrades and income levels it can afford and
// sweeps the piles in view. The building must stay healthy:
// no error, never more than 50 customers counted, no customer counted for a minute without
// moving on, and the money adds up at every frame.
TEST(LongPlayTest, TenMinutesAtPopularitySixtyStayHealthy) {
    auto save = std::make_shared<engine::MemoryPreferencesStore>();
    engine::PlayerPrefs::SetStore(save);
    DataManager::SetIsStoreTutorial(true);
    DataManager::SetIsStairTutorial(true);
    DataManager::SetIsDragTutorial(true);
    DataManager::SetPopularity(60);
    DataManager::SetCurrency(20000);

    play::PlaySession session(7, save);
    std::string error;
    ASSERT_TRUE(session.Load(&error)) << error;
    const size_t afterLoad = session.LogCapture().entries.size();

    play::MoneyLedger ledger(session.World());
    std::string firstFault;
    size_t mostCounted = 0;
    double worstStall = 0;
    std::string worstStallWhere;
    std::unordered_map<engine::ObjectId, Watch> watches;
    session.OnFrame([&] {
        std::string fault = ledger.Observe();
        if (!fault.empty() && firstFault.empty())
            firstFault = "at " + std::to_string(session.Time()) + " s: " + fault;

        const auto& counted = session.Customers().activeCustomerList;
        mostCounted = std::max(mostCounted, counted.size());
        std::unordered_map<engine::ObjectId, Watch> next;
        for (const auto& handle : counted) {
            game::CustomerController* customer = handle.Get();
            if (!customer) continue;
            engine::Vector3 at = customer->transform().Position();
            auto it = watches.find(customer->Id());
            Watch w = it == watches.end() ? Watch{at, session.Time()} : it->second;
            if (engine::Vector3::Distance(at, w.mark) >= ProgressDistance) w = {at, session.Time()};
            double stall = session.Time() - w.since;
            if (stall > worstStall) {
                worstStall = stall;
                worstStallWhere = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                                  std::to_string(at.z) + ") at " + std::to_string(session.Time()) + " s";
            }
            next[customer->Id()] = w;
        }
        watches = std::move(next);
    });

    // The player: every few seconds it swipes the camera to the other end of the building, taps
    // what it can buy there and sweeps the piles in view.
    const double end = session.Time() + PlayMinutes * 60.0f;
    bool up = true;
    while (session.Time() < end) {
        // Fast enough to move the camera (more than 20 pixels a frame), after the short block
        // that collecting money puts on it.
        session.Run(0.8f);
        if (up)
            session.Drag({270, 300}, {270, 850}, 20);
        else
            session.Drag({270, 850}, {270, 300}, 20);
        up = !up;
        session.Run(1.0f);  // the camera's blend
        for (game::StoreController* slot : session.Slots()) {
            game::UnlockArea* zone = slot->unlockArea.Get();
            if (!zone || !zone->gameObject().ActiveInHierarchy() || slot->HasUnlocked()) continue;
            if (zone->unlockPrice <= session.Currency() && session.OnScreen(zone->transform().Position()))
                session.TapObject(zone->gameObject());
        }
        for (game::StairsUnlockArea* zone : session.World().FindObjectsOfType<game::StairsUnlockArea>())
            if (zone->unlockPrice <= session.Currency() && session.OnScreen(zone->transform().Position()))
                session.TapObject(zone->gameObject());
        for (game::UpgradeButton* button : session.World().FindObjectsOfType<game::UpgradeButton>()) {
            game::Store* store = button->_store.Get();
            if (store && store->_storeController &&
                store->_storeController->upgradePrice <= session.Currency() &&
                session.OnScreen(button->transform().Position()))
                session.TapObject(button->gameObject());
        }
        engine::Button& income = *game::GameManager::Instance()->uiManager->overlay->incomeButton;
        if (income.interactable()) session.TapUi(income.gameObject());

        for (game::MoneyStashArea* pile : session.World().FindObjectsOfType<game::MoneyStashArea>())
            if (pile->ValueOnPile() > 0 && session.OnScreen(pile->transform().Position()))
                session.SweepPile(*pile, 2);
        session.Run(3);
    }

    EXPECT_TRUE(firstFault.empty()) << firstFault;
    EXPECT_LE(mostCounted, static_cast<size_t>(game::CustomerManager::MaxCostumerCount));
    EXPECT_GE(mostCounted, 20u) << "popularity 60 should fill the building";
    EXPECT_LE(worstStall, StuckSeconds) << "a counted customer stood still at " << worstStallWhere;
    EXPECT_GT(ledger.Paid(), 0);
    EXPECT_GT(DataManager::IncomeButtonLevel(), 1) << "the player bought income upgrades";
    size_t upgraded = 0;
    for (game::UpgradeButton* button : session.World().FindObjectsOfType<game::UpgradeButton>(true))
        upgraded += button->HasUpgrade();
    EXPECT_GT(upgraded, 0u) << "the player upgraded shops";
    std::vector<std::string> errors = session.ErrorsSince(afterLoad);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

}  // namespace
