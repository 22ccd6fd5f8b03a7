/*
 * Plays the last purchase of one building and the move to the next, using two sessions that share
 * one in-memory save. The first session only prepares: it marks everything bought except one
 * upgrade, notes that button's key and price, and closes. Progress values are then written to the
 * save, and the second session loads it, taps the remaining button, waits for the level to
 * complete and presses next. The helpers count purchases from the parts' own flags, which gives a
 * figure to hold against the level goal and the on-screen readout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlaySession.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGoal.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UIManager.h"

namespace {

using game::DataManager;
using game::GameState;

// What a building has bought, as its parts' saved flags say.
struct Bought {
    // Total() is compared with the level goal's own total, so it has to cover the same kinds of
    // purchase.
    int shops = 0, stairs = 0, upgrades = 0;
    int Total() const { return shops + stairs + upgrades; }
};

// Parts unlocked by default are left out because they are not purchases. The searches pass true to
// take in inactive objects too, so a bought part that is switched off still counts.
Bought CountBought(const game::LevelController& level) {
    Bought b;
    for (auto* slot : level.gameObject().GetComponentsInChildren<game::StoreController>(true))
        if (!slot->UnlockedByDefault && slot->HasUnlocked()) ++b.shops;
    for (auto* stairs : level.gameObject().GetComponentsInChildren<game::Stairs>(true))
        if (!stairs->UnlockedByDefault && stairs->HasUnlocked()) ++b.stairs;
    for (auto* button : level.gameObject().GetComponentsInChildren<game::UpgradeButton>(true))
        if (button->HasUpgrade()) ++b.upgrades;
    return b;
}

// A missing readout or text gives an empty string, so the caller's comparison fails with a message
// instead of dereferencing null.
std::string ReadoutOf(const engine::World& world) {
    const auto* readout = world.FindObjectOfType<game::UILevelProgress>(true);
    return readout && readout->countText ? readout->countText->text() : "";
}

// The first building with everything bought but the first shop's upgrade: its purchase by a
// tap ends the level with success, once; the level-end screen's next button loads the second
// building with nothing of it bought, and the currency, income and popularity come along.
TEST(LevelEndTest, TheLastPurchaseOfABuildingLeadsToTheNextWithTheGlobalUpgradesKept) {
    auto save = std::make_shared<engine::MemoryPreferencesStore>();
    // Key and price are kept outside the block because the set-up session's objects are gone when
    // the second session looks for the button.
    std::string lastKey;
    int lastPrice = 0;
    {
        play::PlaySession setup(1, save);
        std::string error;
        ASSERT_TRUE(setup.Load(&error)) << error;
        const game::LevelController& level = setup.Level();
        for (auto* slot : level.gameObject().GetComponentsInChildren<game::StoreController>(true))
            slot->SetHasUnlocked(true);
        for (auto* stairs : level.gameObject().GetComponentsInChildren<game::Stairs>(true))
            stairs->SetHasUnlocked(true);
        // The first shop is the one whose slot holds the tutorial's unlock zone.
        const game::UnlockArea* first = setup.Touch().tutorialUnlockArea.Get();
        ASSERT_TRUE(first);
        const game::StoreController& firstSlot =
            *first->gameObject().GetComponentInParent<game::StoreController>();
        for (auto* button : level.gameObject().GetComponentsInChildren<game::UpgradeButton>(true)) {
            // This one upgrade stays unbought. If no button sits under the first slot, lastKey
            // stays empty and the assertion after the block stops the test.
            if (button->gameObject().IsChildOf(firstSlot.gameObject())) {
                lastKey = button->saveKey;
                lastPrice = firstSlot.upgradePrice;
                continue;
            }
            button->SetHasUpgrade(true);
        }
    }
    ASSERT_FALSE(lastKey.empty());
    // Has to come before the DataManager calls, so that what they write lands in the save the
    // second session loads.
    engine::PlayerPrefs::SetStore(save);
    DataManager::SetIsStoreTutorial(true);
    DataManager::SetIsStairTutorial(true);
    DataManager::SetIsDragTutorial(true);
    // Covers the price with exactly 5000 to spare, which the check after the tap relies on.
    DataManager::SetCurrency(lastPrice + 5000);
    // These values and those below differ from a new game's, so a reset on the way to the next
    // building would show.
    DataManager::SetIncomeMultiplier(7.0f);
    DataManager::SetIncomeButtonLevel(8);
    DataManager::SetPopularity(32.0f);
    DataManager::SetPopuarityButtonlevel(6);

    play::PlaySession session(2, save);
    std::string error;
    ASSERT_TRUE(session.Load(&error)) << error;
    const size_t afterLoad = session.LogCapture().entries.size();
    int finishes = 0;
    GameState seen = GameState::Loading;
    // Counts entries into Complete, not frames spent in it: a level that stays complete adds one,
    // and completing again after leaving that state would add another.
    session.OnFrame([&] {
        const GameState now = game::GameManager::Instance()->GameState();
        if (now == GameState::Complete && seen != GameState::Complete) ++finishes;
        seen = now;
    });
    session.Run(1.0f);  // upgraded shops swap their models
    const game::LevelGoal* goal = session.Level().gameObject().GetComponent<game::LevelGoal>();
    ASSERT_TRUE(goal);
    // One purchase is still open, so with 9 bought the goal would be 10 and the readout "9 / 10".
    EXPECT_EQ(goal->Total(), CountBought(session.Level()).Total() + 1);
    EXPECT_EQ(ReadoutOf(session.World()),
              std::to_string(goal->Total() - 1) + " / " + std::to_string(goal->Total()));

    game::UpgradeButton* last = nullptr;
    for (auto* button : session.Level().gameObject().GetComponentsInChildren<game::UpgradeButton>(true))
        if (button->saveKey == lastKey) last = button;
    ASSERT_TRUE(last && last->gameObject().ActiveInHierarchy());
    session.TapObject(last->gameObject());
    ASSERT_TRUE(last->HasUpgrade()) << "tapped at " << session.ScreenPointOf(last->gameObject()).x;
    EXPECT_EQ(DataManager::Currency(), 5000);
    // Together with the wait below, this puts the completion between about 1.3 and 2.3 seconds
    // after the tap returns.
    session.Run(1.3f);
    EXPECT_EQ(game::GameManager::Instance()->GameState(), GameState::Gameplay)
        << "the purchase plays out first";
    ASSERT_TRUE(session.RunUntil(
        [] { return game::GameManager::Instance()->GameState() == GameState::Complete; }, 1.0f));
    // The index moves on at completion, before next is pressed; the checks three seconds later
    // show that it moves just once.
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);
    session.Run(3.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);

    const game::UILevelEnd& levelEnd = *game::GameManager::Instance()->uiManager->levelEnd;
    ASSERT_TRUE(levelEnd.successPanel && levelEnd.successPanel->ActiveInHierarchy());
    const engine::Button* next = levelEnd.successPanel->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(next);
    // Read just before the tap, since customers may have paid after the 5000 was checked.
    const int currency = DataManager::Currency();
    session.TapUi(next->gameObject());
    session.Step(2);

    EXPECT_EQ(game::GameManager::Instance()->levelManager->currentLevelData.levelId, "Level 2");
    EXPECT_EQ(game::GameManager::Instance()->GameState(), GameState::Gameplay);
    // The first building's flags are still in the same save, so a count above zero could mean that
    // the second building reads them as its own.
    const Bought fresh = CountBought(session.Level());
    EXPECT_EQ(fresh.Total(), 0) << fresh.shops << " shops, " << fresh.stairs << " stairs, " << fresh.upgrades
                                << " upgrades bought";
    // The goal is fetched again because the earlier pointer belongs to the first building.
    EXPECT_EQ(ReadoutOf(session.World()),
              "0 / " + std::to_string(session.Level().gameObject().GetComponent<game::LevelGoal>()->Total()));
    EXPECT_EQ(DataManager::Currency(), currency);
    EXPECT_EQ(DataManager::IncomeMultiplier(), 7.0f);
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 8);
    EXPECT_EQ(DataManager::Popularity(), 32.0f);
    EXPECT_EQ(DataManager::PopuarityButtonlevel(), 6);
    // Further play shows that the new building does not complete without a purchase.
    session.Run(5.0f);
    EXPECT_EQ(game::GameManager::Instance()->GameState(), GameState::Gameplay);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(session.ErrorsSince(afterLoad).empty()) << session.ErrorsSince(afterLoad).front();
}

}  // namespace
