/*
 * Tests that stairs open the floor above them, whether they are bought or open by default, and
 * that sign boards draw their pictures at random. Flight adds stairs to a LoopWorld, with a zone
 * that unlocks a floor holding one shop slot. Stepping one frame starts the level, after which
 * CheckUnlock on the zone attempts the purchase. The results are read from the saved flag, the
 * currency, the popularity and the level's store list.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/DataManager.h"
#include "game/level/SignBoard.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using game::DataManager;
using looptest::LoopWorld;
using looptest::Slot;

constexpr engine::Color Red{1, 0, 0, 1};

// Stairs whose zone switches on an upper floor. The floor is active when the level starts, so
// the level starts its slot before the stairs switch the floor off; a purchase starts it again.
struct Flight {
    explicit Flight(LoopWorld& w, int price) {
        engine::GameObject& root = w.world.CreateGameObject("Stairs", w.levelObject);
        stairs = &root.AddComponent<game::Stairs>();
        stairs->saveKey = engine::Random::NewUuid();
        engine::GameObject& zoneObject = w.world.CreateGameObject("Zone", &root);
        zoneObject.AddComponent<engine::BoxCollider>();
        indicator = &zoneObject.AddComponent<engine::WorldSprite>();
        zone = &zoneObject.AddComponent<game::StairsUnlockArea>();
        zone->unlockPrice = price;
        zone->indicatorSprite = indicator;
        zone->unlockObject = &w.world.CreateGameObject("Barrier", &root);
        stairs->UnlockArea = zone;

        floor = &w.world.CreateGameObject("Floor1", w.levelObject);
        // This extra object puts the slot two levels below the floor, so starting it requires a
        // search through all descendants and not just the direct children.
        engine::GameObject& shops = w.world.CreateGameObject("Shops", floor);
        upper = w.AddSlot("Upper", {0, 0, 2}, 100, 0, &shops);
        // With its slot open from the start, the upper shop is listed as soon as the slot is
        // started.
        upper.controller->UnlockedByDefault = true;
        zone->UnlockList.emplace_back(floor);
    }

    game::Stairs* stairs = nullptr;
    game::StairsUnlockArea* zone = nullptr;
    engine::WorldSprite* indicator = nullptr;
    engine::GameObject* floor = nullptr;
    Slot upper;
};

size_t Listed(const game::LevelController& level, const game::Store* store) {
    // Counts instead of stopping at the first match, so that a shop listed twice shows up.
    size_t n = 0;
    for (const auto& s : level.storeList)
        if (s.Get() == store) ++n;
    return n;
}

TEST(Stairs, BoughtAtTheirPriceOpenTheFloorAndRaisePopularity) {
    struct Case {
        int currency;
        bool bought;
    };
    // The price is 500: exactly enough buys, one less does not.
    for (Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.currency);
        LoopWorld w;
        Flight flight(w, 500);
        // The first frame has to run before the purchase: it starts the slot and then switches the
        // floor off.
        w.world.Step(looptest::Step);
        ASSERT_FALSE(flight.floor->ActiveSelf());
        DataManager::SetCurrency(c.currency);
        // The indicator follows the currency as soon as it is set, without another frame.
        EXPECT_EQ(flight.indicator->color() == Red, !c.bought);

        flight.zone->CheckUnlock();
        EXPECT_EQ(flight.stairs->HasUnlocked(), c.bought);
        EXPECT_EQ(DataManager::Currency(), c.bought ? 0 : c.currency);
        // Popularity begins at 5, and the purchase adds 3.
        EXPECT_FLOAT_EQ(DataManager::Popularity(), c.bought ? 8.0f : 5.0f);
        EXPECT_EQ(flight.floor->ActiveSelf(), c.bought);
        EXPECT_EQ(flight.zone->gameObject().ActiveSelf(), !c.bought);
        EXPECT_EQ(flight.zone->unlockObject->ActiveSelf(), !c.bought);
        EXPECT_EQ(flight.zone->gameObject().GetComponent<engine::Collider>()->enabled(), !c.bought);
        // The slot deep in the floor was started by the level already; it is listed once.
        EXPECT_EQ(Listed(*w.level, flight.upper.store), 1u);
        EXPECT_EQ(flight.upper.store->gameObject().ActiveSelf(), true);
    }
}

TEST(Stairs, BoughtByDefaultStartOpenWithoutRaisingPopularity) {
    LoopWorld w;
    Flight flight(w, 500);
    flight.stairs->UnlockedByDefault = true;
    // With the floor off before the first frame, the slot is started through the stairs' unlock
    // list.
    flight.floor->SetActive(false);
    w.world.Step(looptest::Step);
    EXPECT_TRUE(flight.floor->ActiveSelf());
    EXPECT_FALSE(flight.zone->gameObject().ActiveSelf());
    EXPECT_TRUE(flight.upper.controller->IsInitialized()) << "slots anywhere below an element start";
    EXPECT_EQ(Listed(*w.level, flight.upper.store), 1u);
    EXPECT_FLOAT_EQ(DataManager::Popularity(), 5.0f);
    // The starting currency of 1000 is untouched; paying the price would have left 500.
    EXPECT_EQ(DataManager::Currency(), 1000);
}

TEST(SignBoard, EachSignDrawsItsOwnPicture) {
    engine::World world;
    engine::Random::InitState(7);
    std::set<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& sign = world.CreateGameObject("Sign");
        auto& renderer = sign.AddComponent<engine::MeshRenderer>();
        // The sign is inactive while the component is added, so the picture list is filled before
        // the sign wakes and draws from it.
        sign.SetActive(false);
        sign.AddComponent<game::SignBoard>().iconList = {"checker", "stripes"};
        sign.SetActive(true);
        shown.insert(renderer.texture);
    }
    // Comparing the whole set shows that both pictures occur among the twenty signs, and that no
    // sign is left with some other texture.
    EXPECT_EQ(shown, (std::set<std::string>{"checker", "stripes"}));
}

}  // namespace
