/*
 * Follows a shop slot through its life: start-up from saved flags, purchase, upgrade, and customer
 * visits that end in payment. Each test builds a LoopWorld, steps a frame so that the level starts
 * its slots, and then acts through the zone, the button or the store. Purchases go through the
 * currency held by DataManager, whose change announcement also recolours the price tags. Flags,
 * preferences and the announcement are static state, so the tests either begin with a new
 * LoopWorld or undo what they registered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/DataManager.h"
#include "game/level/Stairs.h"
#include "game/money/CollectableMoney.h"
#include "tests/game/level/LoopWorld.h"

namespace {

using engine::Vector3;
using game::DataManager;
using looptest::LoopWorld;
using looptest::Slot;

// Red marks a price the currency does not cover. Black is the price tag's colour when it does,
// green the upgrade indicator's.
constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Black{0, 0, 0, 1};
constexpr engine::Color Green{0, 1, 0, 1};

size_t Listed(const game::LevelController& level, const game::Store* store) {
    // Counts every match, so that a shop listed twice is noticed.
    size_t n = 0;
    for (const auto& s : level.storeList)
        if (s.Get() == store) ++n;
    return n;
}

TEST(StoreSlot, StartsUpOnceFromItsSavedFlag) {
    LoopWorld w;
    Slot closed = w.AddSlot("Closed", {-3, 0, -2}, 100);
    Slot open = w.AddSlot("Open", {3, 0, -2}, 100);
    open.controller->UnlockedByDefault = true;

    open.controller->Initialize();
    game::CollectableMoney& money = w.world.CreateGameObject("Money").AddComponent<game::CollectableMoney>();
    money.SetValue(20);
    // The money is laid down between two starts, so a second start that cleared the pile would be
    // noticed below.
    open.stash->GetNextStashPos(money, false);
    // Bought stairs and the level may both start a slot; the level does so in its first frame.
    open.controller->Initialize();
    w.world.Step(looptest::Step);

    EXPECT_TRUE(closed.zone->gameObject().ActiveSelf());
    EXPECT_FALSE(closed.store->gameObject().ActiveSelf());
    EXPECT_FALSE(open.zone->gameObject().ActiveSelf());
    EXPECT_TRUE(open.store->gameObject().ActiveSelf());
    // The closed slot must not be listed, so the open one is the only entry.
    EXPECT_EQ(w.level->storeList.size(), 1u);
    EXPECT_EQ(Listed(*w.level, open.store), 1u) << "a slot started twice is listed once";
    EXPECT_EQ(open.stash->FirstMoney(), &money) << "the money lying on the pile is kept";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::ObjectKey(open.controller->saveKey), 0), 1)
        << "bought by default is saved as 1";
}

TEST(StoreSlot, SavedFlagsBelongToOneLevelIndex) {
    LoopWorld w;
    Slot slot = w.AddSlot("Slot", {0, 0, -2}, 100);
    auto& stairs = w.world.CreateGameObject("Stairs").AddComponent<game::Stairs>();
    stairs.saveKey = engine::Random::NewUuid();
    // Gives the three kinds of saved flag one shape, so the same steps run on each.
    struct Owner {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    const Owner owners[] = {
        {"slot", [&](bool v) { slot.controller->SetHasUnlocked(v); },
         [&] { return slot.controller->HasUnlocked(); }},
        {"upgrade", [&](bool v) { slot.button->SetHasUpgrade(v); },
         [&] { return slot.button->HasUpgrade(); }},
        {"stairs", [&](bool v) { stairs.SetHasUnlocked(v); }, [&] { return stairs.HasUnlocked(); }},
    };
    for (const Owner& owner : owners) {
        SCOPED_TRACE(owner.name);
        DataManager::SetCurrentLevelIndex(0);
        owner.set(true);
        // The key stays the same and only the level index changes, so the flag has to be stored
        // under both.
        DataManager::SetCurrentLevelIndex(1);
        EXPECT_FALSE(owner.get());
        // Going back shows that the flag was kept for level 0, and not cleared when the index
        // changed.
        DataManager::SetCurrentLevelIndex(0);
        EXPECT_TRUE(owner.get());
    }
}

TEST(UnlockArea, TakesTheWholePriceOnlyWhenCovered) {
    struct Case {
        int currency;
        bool bought;
    };
    // The price is 250: the exact sum buys, and 249 must leave everything as it was.
    for (Case c : {Case{250, true}, Case{249, false}}) {
        SCOPED_TRACE(c.currency);
        LoopWorld w;
        Slot slot = w.AddSlot("Slot", {-3, 0, -2}, 250);
        Slot other = w.AddSlot("Other", {3, 0, -2}, 10);
        w.world.Step(looptest::Step);
        DataManager::SetCurrency(c.currency);

        slot.zone->CheckUnlock();
        EXPECT_EQ(slot.controller->HasUnlocked(), c.bought);
        EXPECT_EQ(DataManager::Currency(), c.bought ? 0 : c.currency);
        EXPECT_EQ(Listed(*w.level, slot.store), c.bought ? 1u : 0u);
        EXPECT_EQ(slot.store->gameObject().ActiveSelf(), c.bought);
        EXPECT_EQ(slot.zone->gameObject().ActiveSelf(), !c.bought);
        EXPECT_EQ(slot.zone->gameObject().GetComponent<engine::Collider>()->enabled(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(slot.price->color(), Red);
        }
        // The other slot costs 10. After the purchase 0 is left, so its tag turns red; with 249
        // unspent it stays black.
        EXPECT_EQ(other.price->color(), c.bought ? Red : Black) << "every price tag follows the currency";
        EXPECT_EQ(slot.store->unlockParticle->IsPlaying(), c.bought);
    }
}

// Who hears of the payment first must already see the purchase saved.
struct SavedAtPayment {
    // Static members, because the listener is registered as a plain function and cannot capture
    // the case it is checking.
    static inline std::function<bool()> bought;
    static inline int calls = 0;
    static inline int boughtAtPayment = 0;
    static void OnCurrency(int) {
        ++calls;
        // An empty std::function throws when called, so it is tested first.
        if (bought && bought()) ++boughtAtPayment;
    }
};

TEST(Purchase, IsSavedBeforeTheCurrencyIsAnnounced) {
    LoopWorld w;
    Slot slot = w.AddSlot("Slot", {0, 0, -2}, 100, 300);
    slot.controller->UnlockedByDefault = true;
    w.world.Step(looptest::Step);
    DataManager::SetCurrency(1000);
    // Registered after the currency is set, so that only the purchases below are heard.
    DataManager::OnCurrencyUpdated.Add(&SavedAtPayment::OnCurrency);

    struct Case {
        const char* name;
        std::function<void()> buy;
        std::function<bool()> bought;
    };
    Slot second = w.AddSlot("Second", {3, 0, -2}, 100);
    // This slot is added after the level's first frame and no further frame is stepped, so it is
    // started by hand.
    second.controller->Initialize();
    // 1000 covers both purchases: the upgrade leaves 700 and the shop 600.
    const Case cases[] = {
        {"upgrade", [&] { slot.button->Press(); }, [&] { return slot.button->HasUpgrade(); }},
        {"shop", [&] { second.zone->CheckUnlock(); }, [&] { return second.controller->HasUnlocked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedAtPayment::bought = c.bought;
        // Reset for each case, so the counts below belong to one purchase. One call means that the
        // payment is announced once, not in parts.
        SavedAtPayment::calls = SavedAtPayment::boughtAtPayment = 0;
        c.buy();
        EXPECT_EQ(SavedAtPayment::calls, 1);
        EXPECT_EQ(SavedAtPayment::boughtAtPayment, 1);
    }
    // The announcement outlives the test, and the stored function refers to local variables; both
    // must be gone before the test returns.
    DataManager::OnCurrencyUpdated.Remove(&SavedAtPayment::OnCurrency);
    SavedAtPayment::bought = nullptr;
}

TEST(UpgradeButton, BuysOnceAtItsPrice) {
    struct Case {
        int currency;
        bool bought;
    };
    for (Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.currency);
        LoopWorld w;
        Slot slot = w.AddSlot("Slot", {0, 0, -2}, 100, 300);
        slot.controller->UnlockedByDefault = true;
        // Set before the first frame, so the indicator's colour below is the one chosen at
        // start-up.
        DataManager::SetCurrency(c.currency);
        w.world.Step(looptest::Step);
        EXPECT_EQ(slot.indicator->color(), c.bought ? Green : Red);

        slot.button->Press();
        EXPECT_EQ(slot.button->HasUpgrade(), c.bought);
        EXPECT_EQ(DataManager::Currency(), c.bought ? 0 : c.currency);
        EXPECT_EQ(slot.button->gameObject().ActiveSelf(), !c.bought);
        EXPECT_EQ(slot.store->upgradeParticle->IsPlaying(), c.bought);
        // The models are swapped over time, so 39 frames are run before looking at them.
        w.Run(0.65f);
        EXPECT_EQ(slot.defaultModel->ActiveSelf(), !c.bought);
        EXPECT_EQ(slot.upgradedModel->ActiveSelf(), c.bought);
        if (!c.bought) continue;
        // The upgraded model must end at its full size once the swap is over.
        EXPECT_EQ(slot.upgradedModel->transform().LocalScale(), Vector3(1, 1, 1));

        // Should the button ever be reached again, a second upgrade is refused.
        slot.button->gameObject().SetActive(true);
        // 300 would cover the price again, so only the saved upgrade can be the reason that
        // nothing is taken.
        DataManager::SetCurrency(300);
        slot.button->Press();
        EXPECT_EQ(DataManager::Currency(), 300);
    }
}

TEST(UpgradeButton, AnUpgradedShopComesBackUpgradedAtStartUp) {
    LoopWorld w;
    Slot slot = w.AddSlot("Slot", {0, 0, -2}, 100, 300);
    slot.controller->UnlockedByDefault = true;
    // Saved before the first frame, as if the upgrade had been bought in an earlier session.
    slot.button->SetHasUpgrade(true);
    const int currency = DataManager::Currency();
    w.Run(0.65f);
    EXPECT_FALSE(slot.button->gameObject().ActiveSelf());
    EXPECT_FALSE(slot.defaultModel->ActiveSelf());
    EXPECT_TRUE(slot.upgradedModel->ActiveSelf());
    EXPECT_EQ(DataManager::Currency(), currency) << "nothing is paid again";
    // The effect belongs to the purchase; restoring the upgrade shows the new model without it.
    EXPECT_FALSE(slot.store->upgradeParticle->IsPlaying());
}

TEST(Store, IncomeValueRoundsHalfToEven) {
    LoopWorld w;
    Slot slot = w.AddSlot("Slot", {0, 0, -2}, 100);
    struct Case {
        float multiplier;
        int value;
    };
    // The values fit 20 plus the multiplier, rounded: 20.5 goes down to the even 20 and 21.5 up to
    // the even 22, while 22.4 and 22.6 go to the nearest, 22 and 23.
    for (Case c :
         {Case{0, 20}, Case{0.5f, 20}, Case{1.5f, 22}, Case{2.4f, 22}, Case{2.6f, 23}, Case{1, 21}}) {
        SCOPED_TRACE(c.multiplier);
        DataManager::SetIncomeMultiplier(c.multiplier);
        EXPECT_EQ(slot.store->FindIncomeValue(), c.value);
    }
    // NaN fails every ordinary comparison and has no defined conversion to int, so it needs its
    // own answer.
    DataManager::SetIncomeMultiplier(std::nanf(""));
    EXPECT_EQ(slot.store->FindIncomeValue(), 0) << "a corrupt multiplier pays nothing rather than garbage";
}

// From arrival to payment: a store takes 0.5 + (5 to 11 whole seconds) + 0.4 s and two frames,
// a stand 3 s and two frames; then the customer stops counting and walks out.
TEST(Visit, PaysAfterItsTimeAndSendsTheCustomerOut) {
    struct Case {
        bool stand;
        int seed;
    };
    // Three seeds vary the random stay in a store; a stand has a fixed time, so one is enough.
    for (Case c : {Case{false, 1}, Case{false, 2}, Case{false, 3}, Case{true, 1}}) {
        SCOPED_TRACE(testing::Message() << (c.stand ? "stand " : "store ") << c.seed);
        engine::Random::InitState(static_cast<uint64_t>(c.seed));
        LoopWorld w;
        Slot slot =
            c.stand ? w.AddSlot<game::Stand>("Slot", {0, 0, -1}, 100) : w.AddSlot("Slot", {0, 0, -1}, 100);
        slot.controller->UnlockedByDefault = true;
        w.world.Step(looptest::Step);
        game::CustomerController& customer = w.AddCustomer({0, 0, -2.5f});
        w.customers->activeCustomerList.emplace_back(&customer);
        // The customer is destroyed at the end of the visit. The handle then tests false, while
        // the plain reference must not be used any more.
        engine::Handle<game::CustomerController> handle = &customer;
        // One frame lets the new customer's components start before the visit begins.
        w.world.Step(looptest::Step);

        slot.store->AddCustomerList(customer);
        slot.store->StoreTime(customer);
        EXPECT_TRUE(customer.customerMovement->isCompletedShopping);
        int frames = 0;
        // The limit of 15 s lies above the longest visit, about 11.9 s, so it only ends the loop
        // when no payment comes.
        while (slot.spawner->ValuePaid() == 0 && frames < 60 * 15) {
            w.world.Step(looptest::Step);
            ++frames;
        }
        const double seconds = frames * static_cast<double>(looptest::Step);
        const double twoFrames = 2.0 * looptest::Step;
        if (c.stand) {
            // Half a frame of tolerance pins the exact frame: 3 s and two frames are 182 frames.
            EXPECT_NEAR(seconds, 3.0 + twoFrames, 0.5 * looptest::Step);
        } else {
            // Takes off the fixed 0.5 + 0.4 s and the two frames, which must leave whole seconds.
            // A payment after 476 frames, for example, is 7.933 s and leaves a stay of 7.
            const double stay = seconds - 0.9 - twoFrames;
            EXPECT_NEAR(stay, std::round(stay), 0.5 * looptest::Step);
            EXPECT_GE(std::round(stay), 5.0);
            EXPECT_LE(std::round(stay), 11.0);
        }
        // The slot's cashAmount of 5 times an income value of 20.
        EXPECT_EQ(slot.spawner->ValuePaid(), 5 * 20);
        EXPECT_TRUE(slot.store->customerList.empty());
        EXPECT_TRUE(w.customers->activeCustomerList.empty()) << "a customer that paid no longer counts";
        ASSERT_TRUE(handle);
        EXPECT_EQ(customer.customerAnimator->LastTrigger(), c.stand ? "Walk" : "WalkWithBags");
        // Only a store hands out bags; a customer of a stand leaves as it came, with the plain
        // walk.
        EXPECT_EQ(customer.bagList[0]->ActiveSelf(), !c.stand);
        EXPECT_TRUE(customer.selectedMesh->gameObject().ActiveSelf());
        // Leaving customers switch to the agent type meant for the way out.
        EXPECT_EQ(customer.navMeshAgent->agentTypeID(), navtest::DownHumanoid);

        w.Run(6);
        EXPECT_FALSE(handle) << "the customer is removed at the exit";
    }
}

TEST(Visit, WithoutTheExitAgentTypeTheCustomerStillLeaves) {
    LoopWorld w;
    Slot slot = w.AddSlot<game::Stand>("Slot", {0, 0, -1}, 100);
    slot.controller->UnlockedByDefault = true;
    w.world.Step(looptest::Step);
    // Removes the exit type after the level has started, leaving only the first one registered.
    engine::NavMesh::SetAgentTypes({navtest::AgentTypes()[0]});
    game::CustomerController& customer = w.AddCustomer({0, 0, -2.5f});
    engine::Handle<game::CustomerController> handle = &customer;
    w.customers->activeCustomerList.emplace_back(&customer);
    w.world.Step(looptest::Step);

    engine::ScopedLogCapture log;
    slot.store->StoreTime(customer);
    // 192 frames, enough for the stand's 182, so the customer has paid and been sent off.
    w.Run(3.2f);
    EXPECT_EQ(slot.store->GetAgenTypeIDByName("DownHumanoid"), -1);
    // The count covers the visit and the direct lookup above, and other errors are ignored.
    size_t reports = 0;
    for (const std::string& e : log->Texts(engine::LogType::Error))
        if (e.find("DownHumanoid") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(customer.navMeshAgent->agentTypeID(), navtest::Humanoid) << "-1 is never assigned";
    EXPECT_TRUE(w.customers->activeCustomerList.empty());
    // The customer keeps its old agent type and must still find the exit with it.
    w.Run(6);
    EXPECT_FALSE(handle);
}

}  // namespace
