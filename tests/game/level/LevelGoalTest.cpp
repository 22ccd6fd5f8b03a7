/*
 * Builds a small level in code and checks when buying everything ends it: only after the last
 * purchase and the wait behind it, just once, and not at all without a goal. Building sets up the
 * objects and attaches two plain functions to the game's and the goal's events. These count into
 * variables shared by the whole file, which the constructor resets, so a test should have one
 * Building alive at a time. The tests then buy through zones and buttons and let time pass with
 * Run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/DataManager.h"
#include "game/level/LevelGoal.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using game::DataManager;
using game::GameState;
using looptest::Slot;

int finishes = 0;
int progressCalls = 0;
// Other state changes can reach this listener too, so it counts only when the game is in Complete
// at the time of the call.
void CountFinish() {
    if (game::GameManager::Instance()->GameState() == GameState::Complete) ++finishes;
}
void CountProgress() {
    ++progressCalls;
}

// A building of a slot open from the start, a slot and stairs to buy, each shop with its
// upgrade: four purchases. The game skips its start screen unless told otherwise.
struct Building : looptest::LoopWorld {
    explicit Building(bool withGoal, bool startScreen = false) {
        // The settings are swapped here, before a test first calls Run, so that the game waits in
        // Ready until LevelStart.
        if (startScreen) {
            auto settings = std::make_shared<game::GameSettingsData>();
            settings->skipReadyState = false;
            gameManager->gameSettingsData = settings;
        }
        open = AddSlot("Open", {-3, 0, -2}, 0, 50);
        open.controller->UnlockedByDefault = true;
        shop = AddSlot("Shop", {3, 0, -2}, 100, 50);
        engine::GameObject& flight = world.CreateGameObject("Stairs", levelObject);
        stairs = &flight.AddComponent<game::Stairs>();
        // A fresh key for each building, so that a flag saved for one test's stairs can't open
        // those of the next.
        stairs->saveKey = engine::Random::NewUuid();
        engine::GameObject& zone = world.CreateGameObject("StairsZone", &flight);
        zone.AddComponent<engine::BoxCollider>();
        stairsZone = &zone.AddComponent<game::StairsUnlockArea>();
        stairsZone->unlockPrice = 100;
        stairs->UnlockArea = stairsZone;
        // Added after the slots and the stairs, so the goal finds them in place. A test that needs
        // the goal to meet a building already bought out passes false and adds it later.
        if (withGoal) {
            goal = &levelObject->AddComponent<game::LevelGoal>();
            goal->OnProgressChanged.Add(&CountProgress);
        }
        gameManager->OnGameStateChanged.Add(&CountFinish);
        finishes = 0;
        progressCalls = 0;
        // Enough for all four purchases, so no test stops at a price.
        DataManager::SetCurrency(1000);
    }

    GameState State() const { return gameManager->GameState(); }
    void BuyAll() {
        shop.zone->CheckUnlock();
        stairsZone->CheckUnlock();
        open.button->Press();
        shop.button->Press();
    }

    Slot open, shop;
    game::Stairs* stairs = nullptr;
    game::StairsUnlockArea* stairsZone = nullptr;
    game::LevelGoal* goal = nullptr;
};

TEST(LevelGoal, TheLastPurchaseFinishesTheLevelOnceItHasSettled) {
    engine::ScopedLogCapture log;
    Building b(true);
    b.Run(0.1f);  // the slots start up; the game is in play
    ASSERT_EQ(b.State(), GameState::Gameplay);
    EXPECT_EQ(b.goal->Total(), 4) << "what is open from the start is not a purchase; its upgrade is";
    EXPECT_EQ(b.goal->Bought(), 0);

    b.shop.zone->CheckUnlock();
    b.stairsZone->CheckUnlock();
    b.open.button->Press();
    EXPECT_EQ(b.goal->Bought(), 3);
    EXPECT_EQ(progressCalls, 3) << "one announcement per purchase";
    DataManager::SetCurrency(DataManager::Currency() + 20);  // money collected: nothing bought
    EXPECT_EQ(progressCalls, 3);
    b.Run(3.0f);
    EXPECT_EQ(b.State(), GameState::Gameplay) << "something is left to buy";

    // The fourth of four purchases. The goal is complete at once, while the game state follows
    // only after the wait.
    b.shop.button->Press();
    EXPECT_TRUE(b.goal->Complete());
    // Together with the 0.2 s below this brackets the wait: still in play after 1.4 s, finished by
    // 1.6 s.
    b.Run(1.4f);
    EXPECT_EQ(b.State(), GameState::Gameplay) << "the purchase plays out first";
    b.Run(0.2f);
    EXPECT_EQ(b.State(), GameState::Complete);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);
    // More money and three more seconds must not finish the level again, which would raise the
    // index to 2. The log was opened before the building, so it would also hold the message of a
    // second attempt.
    DataManager::SetCurrency(DataManager::Currency() + 20);
    b.Run(3.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);
    EXPECT_FALSE(log->Contains("Game State is not Gameplay"));
}

TEST(LevelGoal, ALevelWithoutAGoalNeverFinishes) {
    Building b(false);
    b.Run(0.1f);
    b.BuyAll();
    // Shows that the purchases went through, so that the level staying in play is due to the
    // missing goal and not to something left unbought.
    ASSERT_TRUE(b.shop.button->HasUpgrade() && b.stairs->HasUnlocked() && b.shop.controller->HasUnlocked());
    b.Run(10.0f);
    EXPECT_EQ(b.State(), GameState::Gameplay);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 0);
}

// The game left during the last purchase's wait comes back bought out: the level ends once play
// begins, here after the start screen.
TEST(LevelGoal, ABuildingBoughtOutBeforeItStartsFinishesWhenPlayBegins) {
    Building b(false, true);
    // The flags are set directly instead of buying, and before the goal exists, so the goal sees
    // no purchase happen and has to count what is already there.
    b.shop.controller->SetHasUnlocked(true);
    b.stairs->SetHasUnlocked(true);
    b.open.button->SetHasUpgrade(true);
    b.shop.button->SetHasUpgrade(true);
    auto& goal = b.levelObject->AddComponent<game::LevelGoal>();
    EXPECT_EQ(goal.Total(), 4);
    b.Run(3.0f);
    EXPECT_TRUE(goal.Complete());
    EXPECT_EQ(b.State(), GameState::Ready);
    b.gameManager->LevelStart();
    // Far shorter than the wait after a purchase: a building bought out beforehand ends almost as
    // soon as play begins.
    b.Run(0.05f);
    EXPECT_EQ(b.State(), GameState::Complete);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
