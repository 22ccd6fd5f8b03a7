/*
 * Plays finger input into a small level and checks its effect on the currency, the unlock zones, a
 * money pile and the tutorial hand. The tests keep one order: SetTutorial writes the saved steps,
 * Build makes the level and its managers, zones are made and handed to the touch controller, and
 * Initialize starts it, mostly through StartLevel. Fingers work in screen coordinates, so world
 * positions are projected through the main camera before they are injected or compared with the
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/FingerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/input/TouchController.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Store.h"
#include "game/level/UnlockArea.h"
#include "game/money/MoneyFixture.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIOverlay.h"

namespace game {
namespace {

// The controller tells zones from money by layer, so these two must differ and must match the
// masks that Build sets.
constexpr int ZoneLayer = 8;
constexpr int MoneyLayer = 9;

// A level with its touch controller under the game manager, shop unlock zones (each with its
// own slot) and a stairs zone, seen by the main camera from above.
class TouchControllerZonesTest : public test::MoneyFixture {
protected:
    // True means that the step is done. The steps follow one another as shop, stairs and drag, so
    // three times false is a new save and three times true leaves no tutorial.
    void SetTutorial(bool store, bool stairs, bool drag) {
        DataManager::SetIsStoreTutorial(store);
        DataManager::SetIsStairTutorial(stairs);
        DataManager::SetIsDragTutorial(drag);
    }

    // Makes no zones and does not start the controller: a test adds its zones after this and hands
    // them over before Initialize is called.
    void Build() {
        StartGame();
        engine::GameObject& levelObject = world.CreateGameObject("Level");
        level = &levelObject.AddComponent<LevelController>();
        // Two floors are needed because the drag step puts its hand at the second one,
        // floorList[1].
        for (float height : {0.0f, 4.0f}) {
            engine::GameObject& floor = world.CreateGameObject("Floor", &levelObject);
            floor.transform().SetPosition({0, height, 0});
            level->floorList.emplace_back(&floor.AddComponent<Floor>());
        }
        touch = &world.CreateGameObject("Touch", &levelObject).AddComponent<TouchController>();
        touch->unlockArea = engine::LayerMask::FromLayers({ZoneLayer});
        touch->upgradeButton = engine::LayerMask::FromLayers({10});
        touch->moneyLayerMask = engine::LayerMask::FromLayers({MoneyLayer});
        level->touchController = touch;
        auto& levels = world.CreateGameObject("Levels").AddComponent<LevelManager>();
        levels.currentLevelData.levelController = level;
        gameManager->levelManager = &levels;
    }

    // Call it once the zones are in place. The half second also covers the hand's delay, so a
    // pending step already shows its hand on return.
    void StartLevel() {
        touch->Initialize(*level);
        Run(0.5f);  // zones pop in; the tutorial starts
    }

    // The flat box is 1.6 wide, so zones at x = -2 and x = 2 leave the floor between -1.2 and 1.2
    // free, and a finger there touches neither.
    engine::GameObject& ZoneObject(const std::string& name, engine::Vector3 position) {
        engine::GameObject& zone = world.CreateGameObject(name);
        zone.SetLayer(ZoneLayer);
        zone.transform().SetPosition(position);
        zone.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.2f, 1.6f});
        return zone;
    }

    // The shop starts inactive, and the slot gets its store and its area before the area is
    // initialized with it. The name is also the slot's save key, so zones within a test need
    // different names.
    UnlockArea& MakeShopZone(const std::string& name, engine::Vector3 position, int price) {
        engine::GameObject& slotObject = world.CreateGameObject(name + "Slot");
        auto& slot = slotObject.AddComponent<StoreController>();
        slot.saveKey = name;
        engine::GameObject& shop = world.CreateGameObject("Shop", &slotObject);
        shop.SetActive(false);
        slot.store = &shop.AddComponent<Store>();
        auto& area = ZoneObject(name, position).AddComponent<UnlockArea>();
        area.unlockPrice = price;
        slot.unlockArea = &area;
        area.Initialize(slot);
        return area;
    }

    // The controller does not learn of this zone here; a test assigns it to
    // touch->stairUnlockArea.
    StairsUnlockArea& MakeStairsZone(engine::Vector3 position, int price) {
        auto& area = ZoneObject("StairsZone", position).AddComponent<StairsUnlockArea>();
        area.unlockPrice = price;
        return area;
    }

    // The parameter hides the fixture's world inside this method. The depth of the projected point
    // is dropped.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vector2 ScreenOf(const engine::Behaviour& zone) const {
        return ScreenOf(zone.transform().Position());
    }

    engine::FingerInput& Fingers() { return world.Service<engine::FingerInput>(); }
    // The steps in between let the controller see down, move and up in separate frames. Because
    // down and up are separate points, a tap can start on one zone and end on another. It takes
    // holdFrames + 2 frames in all.
    void Tap(engine::Vector2 down, engine::Vector2 up, int holdFrames = 1) {
        Fingers().InjectDown(0, down);
        for (int i = 0; i < holdFrames; ++i) world.Step(Frame);
        Fingers().InjectMove(0, up);
        world.Step(Frame);
        Fingers().InjectUp(0, up);
        world.Step(Frame);
    }

    engine::GameObject& Hand() { return *gameManager->uiManager->gamePlay->tutoHand; }
    // The hand's position is compared directly with projected points, so it is in screen
    // coordinates. It must be active and within half a unit on both axes.
    bool HandAt(engine::Vector3 worldPos) {
        engine::Vector3 hand = Hand().transform().Position();
        engine::Vector2 target = ScreenOf(worldPos);
        return Hand().ActiveSelf() && std::abs(hand.x - target.x) < 0.5f &&
               std::abs(hand.y - target.y) < 0.5f;
    }
    // A zone that is kept back stays in the scene with its collider switched off, so the collider
    // tells whether a finger can reach it.
    static bool Touchable(const engine::Behaviour& zone) {
        return zone.gameObject().GetComponent<engine::Collider>()->enabled();
    }
    // True if either button reacts, so expecting false demands that both are locked.
    bool ButtonsInteractable() {
        UIOverlay& overlay = *gameManager->uiManager->overlay;
        return overlay.incomeButton->interactable() || overlay.popularityButton->interactable();
    }

    LevelController* level = nullptr;
    TouchController* touch = nullptr;
};

TEST_F(TouchControllerZonesTest, AZoneIsBoughtOnlyByAFingerLiftedOverTheZoneItWentDownOn) {
    SetTutorial(true, true, true);
    Build();
    UnlockArea& left = MakeShopZone("left", {-2, 0, 0}, 100);
    UnlockArea& right = MakeShopZone("right", {2, 0, 0}, 7);
    StartLevel();
    const engine::Vector2 empty = ScreenOf(engine::Vector3{0, 0, -3});
    // Enough for either zone. The prices differ, so the amount left tells which one was bought:
    // 900 for the left, 993 for the right.
    DataManager::SetCurrency(1000);

    Tap(ScreenOf(left), ScreenOf(right));
    EXPECT_EQ(DataManager::Currency(), 1000) << "lifted over another zone";
    Tap(empty, ScreenOf(left));
    EXPECT_EQ(DataManager::Currency(), 1000) << "went down on empty floor";
    Tap(ScreenOf(right), empty);
    EXPECT_EQ(DataManager::Currency(), 1000) << "lifted over nothing";

    Fingers().InjectDown(0, ScreenOf(left));
    Run(2.0f);
    EXPECT_EQ(DataManager::Currency(), 1000) << "holding pays nothing";
    // The purchase hangs on the lift: one step after it the price is gone, although two seconds of
    // holding took nothing.
    Fingers().InjectUp(0, ScreenOf(left));
    world.Step(Frame);
    EXPECT_EQ(DataManager::Currency(), 900) << "lifted over the same zone: bought once";
    EXPECT_FALSE(left.gameObject().ActiveSelf());
    EXPECT_TRUE(right.gameObject().ActiveSelf());
}

TEST_F(TouchControllerZonesTest, AFingerOnAPileCollectsOneObjectPerUpdateAndBlocksTheDrag) {
    SetTutorial(true, true, true);
    Build();
    MakePile(1, 1, 3, {0, 0, 0}, {1, 0.1f, 1});  // a stack of four
    StartLevel();
    // Four pieces at 20 each, which make up the 80 expected at the end.
    pile->moneySpawner->SpawnCollectableMoney(*pile, {0, 0, -1}, 4, 20);
    Run(1.5f);
    // Each place's money is dereferenced, so all four pieces must have landed by now; the wait
    // before this allows for that. The layer must be the one in moneyLayerMask for a finger to
    // reach them.
    for (const auto& place : pile->StashPosHolders()) place.stashMoney->gameObject().SetLayer(MoneyLayer);
    const int currency = DataManager::Currency();

    // Counts the places that still hold money, not the pieces collected: it starts at 4 and falls
    // by one per update.
    auto taken = [&] {
        int n = 0;
        for (const auto& place : pile->StashPosHolders()) n += place.IsEmpty() ? 0 : 1;
        return n;
    };
    const engine::Vector2 overStack = ScreenOf(engine::Vector3{0, 0.25f, 0});
    Fingers().InjectDown(0, overStack);
    world.Step(Frame);
    EXPECT_EQ(taken(), 3);
    EXPECT_NEAR(touch->intervalTime, TouchController::MoveBlockTime - Frame, 1e-5f)
        << "set, then counted down";
    world.Step(Frame);
    EXPECT_EQ(taken(), 2) << "one per update";
    EXPECT_FALSE(touch->canMove);
    // This is about six frames, more than the two pieces left need.
    Run(0.1f);
    EXPECT_EQ(taken(), 0);
    Fingers().InjectUp(0, overStack);
    // Leaves time for the collected money to be credited and for the block on moving to run out
    // after the last piece.
    Run(1.5f);
    EXPECT_EQ(DataManager::Currency(), currency + 80);
    EXPECT_TRUE(touch->canMove);
}

TEST_F(TouchControllerZonesTest, OnAFreshSaveTheHandShowsTheFirstShopAndItsTapCompletesTheStepUnpaid) {
    SetTutorial(false, false, false);
    Build();
    UnlockArea& first = MakeShopZone("first", {-2, 0, 0}, 500);
    UnlockArea& kept = MakeShopZone("kept", {2, 0, 0}, 10);
    StairsUnlockArea& stairs = MakeStairsZone({0, 0, 3}, 100000);
    touch->tutorialUnlockArea = &first;
    touch->storeRightUnlockArea = &kept;
    touch->stairUnlockArea = &stairs;
    // Called directly because StartLevel would run the full half second and miss the moment when
    // the hand is still hidden.
    touch->Initialize(*level);
    Run(0.45f);
    EXPECT_FALSE(Hand().ActiveSelf()) << "the hand waits 0.5 s";
    Run(0.05f);
    EXPECT_TRUE(HandAt(first.transform().Position()));
    EXPECT_FALSE(Touchable(kept));
    EXPECT_FALSE(Touchable(stairs));
    EXPECT_FALSE(ButtonsInteractable());

    // This covers the kept zone's price of 10 but not the 500 of the first shop. The unchanged
    // currency after the next tap therefore comes from the zone being kept back and not from a
    // lack of money.
    DataManager::SetCurrency(100);
    Tap(ScreenOf(kept), ScreenOf(kept));
    EXPECT_EQ(DataManager::Currency(), 100) << "the zone kept back does not react";

    Tap(ScreenOf(first), ScreenOf(first));
    EXPECT_TRUE(DataManager::IsStoreTutorial()) << "completed whether or not the shop could be paid";
    EXPECT_EQ(DataManager::Currency(), 100);
    EXPECT_TRUE(first.gameObject().ActiveSelf());
    EXPECT_TRUE(Touchable(stairs));
    EXPECT_TRUE(HandAt(stairs.transform().Position()));

    // The stairs cost 100000 and cannot be paid either, yet the tap completes the step and moves
    // the hand on.
    Tap(ScreenOf(stairs), ScreenOf(stairs));
    EXPECT_TRUE(DataManager::IsStairTutorial());
    EXPECT_TRUE(HandAt(level->floorList[1]->transform().Position())) << "the drag starts at the second floor";
    // The kept zone waits for the last step, the drag, which is still pending here.
    EXPECT_FALSE(Touchable(kept));
}

// In a later building (or the first one again) the zones the tutorial names are fresh: they are
// bought like any other and the hand stays hidden, since no step is pending to take it away.
TEST_F(TouchControllerZonesTest, WithTheTutorialDoneItsZonesAreBoughtWithoutTheHand) {
    SetTutorial(true, true, true);
    Build();
    UnlockArea& first = MakeShopZone("first", {-2, 0, 0}, 500);
    StairsUnlockArea& stairs = MakeStairsZone({0, 0, 3}, 600);
    touch->tutorialUnlockArea = &first;
    touch->stairUnlockArea = &stairs;
    // Hidden beforehand, so that a visible hand later on could only come from the code under test.
    Hand().SetActive(false);
    StartLevel();
    DataManager::SetCurrency(500);
    Tap(ScreenOf(first), ScreenOf(first));
    EXPECT_EQ(DataManager::Currency(), 0) << "bought";
    EXPECT_FALSE(Hand().ActiveSelf());
    // The first purchase used up the currency, so this tap cannot pay the 600. Even a tap that
    // buys nothing must not bring up the hand.
    Tap(ScreenOf(stairs), ScreenOf(stairs));
    EXPECT_FALSE(Hand().ActiveSelf());
    // Well beyond the hand's 0.5 s delay, so a late appearance would be caught too.
    Run(3.0f);
    EXPECT_FALSE(Hand().ActiveSelf());
}

TEST_F(TouchControllerZonesTest, ARestartResumesTheTutorialAtTheStepReached) {
    struct Case {
        bool store, stairs, drag;
        const char* handAt;  // "stairs", "floor" or "" for hidden
    };
    for (const Case& c :
         {Case{true, false, false, "stairs"}, Case{true, true, false, "floor"}, Case{true, true, true, ""}}) {
        SCOPED_TRACE(c.handAt);
        // The cases share one fixture, so the previous scene is cleared by hand. The camera is
        // made anew before the level, since ScreenOf projects through it.
        world.UnloadScene();
        MakeCamera();
        SetTutorial(c.store, c.stairs, c.drag);
        Build();
        UnlockArea& kept = MakeShopZone("kept", {2, 0, 0}, 10);
        StairsUnlockArea& stairs = MakeStairsZone({0, 0, 3}, 100000);
        touch->storeRightUnlockArea = &kept;
        touch->stairUnlockArea = &stairs;
        Hand().SetActive(false);
        StartLevel();
        // Copied into a std::string because comparing the const char pointers with == would
        // compare addresses and not text.
        std::string hand = c.handAt;
        if (hand == "stairs") {
            EXPECT_TRUE(HandAt(stairs.transform().Position()));
        } else if (hand == "floor") {
            EXPECT_TRUE(HandAt(level->floorList[1]->transform().Position()));
        } else {
            EXPECT_FALSE(Hand().ActiveSelf());
        }
        // The kept zone opens once the drag step is done. The stairs are open in all three cases,
        // since each has the shop step behind it.
        EXPECT_EQ(Touchable(kept), c.drag);
        EXPECT_TRUE(Touchable(stairs));
    }
}

}  // namespace
}  // namespace game
