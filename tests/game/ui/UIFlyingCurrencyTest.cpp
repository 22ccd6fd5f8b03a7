/*
 * Checks that collected money flies to the counter as icons and is added to the currency share by
 * share as they arrive. CurrencyCollected starts a flight, Run moves time on, and every change of
 * the currency is recorded in gUpdates with its engine time. An icon appears at scale zero, grows,
 * starts moving at 0.3 s, reaches the counter by 1.0 s and pays at 1.02 s. Arrived icons are kept
 * idle and used again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "UiTestFixture.h"
#include "engine/tween/Tween.h"
#include "game/core/DataManager.h"
#include "game/ui/UIFlyingCurrency.h"

namespace game {
namespace {

// Engine time and new total of each update, in order. It is global because the listener is a plain
// function with no fixture to reach.
std::vector<std::pair<double, int>> gUpdates;
void RecordUpdate(int value) {
    gUpdates.emplace_back(engine::World::Current().Time(), value);
}

class UIFlyingCurrencyTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gUpdates.clear();
        // The event outlives the test, so TearDown must remove this same function or it would go
        // on recording in later tests.
        DataManager::OnCurrencyUpdated.Add(&RecordUpdate);
    }
    void TearDown() override {
        DataManager::OnCurrencyUpdated.Remove(&RecordUpdate);
        UiFixture::TearDown();
    }
    // Idle icons do not count: the number falls to 0 once all have arrived, although the objects
    // still exist.
    size_t Icons() { return ui->flyingCurrency->gameObject().ChildCount() - 1; }  // less the template
};

TEST_F(UIFlyingCurrencyTest, IconsCarryTheirSharesAndArrive1_02SecondsAfterTheyAppear) {
    struct Case {
        int increase, maxCount;
        std::vector<int> shares;  // one icon each, 0.1 s apart
    };
    const Case cases[] = {
        {20, 1, {20, 0}}, {3, 1, {1, 1, 1}}, {10, 3, {3, 3, 3, 1}},
        {5, 1, {5, 0}},   {0, 1, {}},        {10, 0, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.increase) + " in " + std::to_string(c.maxCount));
        // Each case starts from a fresh scene, so no idle icon or running flight is carried over.
        world.UnloadScene();
        Start(true);
        world.Step(Frame);
        DataManager::SetCurrency(100);
        // Cleared after the currency is set, so that only arrivals are left to compare.
        gUpdates.clear();
        double called = world.Time();
        ui->flyingCurrency->CurrencyCollected({100, 200, 0}, c.increase, c.maxCount);
        EXPECT_EQ(Icons(), c.shares.empty() ? 0u : 1u) << "the first icon appears during the call";
        // Icons start 0.1 s apart, so even the four of the longest case are out by 0.3 s, and none
        // arrives before 1.02 s.
        Run(0.5f);
        EXPECT_EQ(Icons(), c.shares.size());
        Run(1.5f);
        EXPECT_EQ(Icons(), 0u) << "every icon is gone after arriving";

        // An icon with a share of 0 still reports an update, so 20 in {20, 0} gives two entries of
        // 120. For {3, 3, 3, 1} the totals are 103, 106, 109 and 110.
        ASSERT_EQ(gUpdates.size(), c.shares.size());
        int expected = 100;
        for (size_t i = 0; i < c.shares.size(); ++i) {
            expected += c.shares[i];
            EXPECT_EQ(gUpdates[i].second, expected);
            double made = called + 0.1 * static_cast<double>(i);
            EXPECT_NEAR(gUpdates[i].first - made, 1.02, 1e-4) << "icon " << i;
        }
        EXPECT_EQ(DataManager::Currency(), 100 + c.increase);
    }
}

TEST_F(UIFlyingCurrencyTest, IconsFlyFromAroundTheStartToTheCounter) {
    Start(true);
    world.Step(Frame);
    // The template stands at the counter, so its position is the goal of each flight.
    engine::Vector3 counter = ui->flyingCurrency->flyingCurrency->transform().Position();
    engine::Vector3 start{300, 300, 0};
    ui->flyingCurrency->CurrencyCollected(start, 1, 1);
    // Child 0 is the template, so the first icon is child 1.
    engine::GameObject& icon = *ui->flyingCurrency->gameObject().Child(1);
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_EQ(icon.transform().LocalScale(), engine::Vector3::Zero());
    // The icon appears on a circle of 540 * 0.15 = 81 units around the start, not on the start
    // itself.
    EXPECT_NEAR(engine::Vector3::Distance(icon.transform().Position(), start), 540 * 0.15f, 1e-2f);
    Run(0.2f);
    EXPECT_EQ(icon.transform().LocalScale(), (engine::Vector3{1.25f, 1.25f, 4}));
    engine::Vector3 popped = icon.transform().Position();
    Run(0.1f);
    EXPECT_EQ(icon.transform().Position(), popped) << "it moves from 0.3 s on";
    Run(0.7f);
    EXPECT_EQ(icon.transform().Position(), counter);
    // At 1.0 s the icon has reached the counter but has not paid yet; that comes 0.02 s later.
    EXPECT_EQ(gUpdates.size(), 0u);
    Run(0.02f);
    EXPECT_EQ(gUpdates.size(), 1u);
}

// An icon that arrived flies again as a new copy would: last on the layer, the template's
// rotation, grown from nothing, no tween of its last flight left, and it carries its new share.
TEST_F(UIFlyingCurrencyTest, AnArrivedIconFliesAgainAsANewOne) {
    Start(true);
    world.Step(Frame);
    DataManager::SetCurrency(0);
    UIFlyingCurrency& layer = *ui->flyingCurrency;
    layer.CurrencyCollected({300, 300, 0}, 2, 1);
    Run(0.05f);
    // A handle turns false when its object is destroyed, which is how the check below tells a kept
    // icon from a deleted one.
    engine::Handle<engine::GameObject> first = layer.gameObject().Child(1);
    Run(0.5f);
    EXPECT_EQ(Icons(), 2u);
    Run(1.0f);
    EXPECT_EQ(Icons(), 0u);
    ASSERT_TRUE(first) << "kept for the next flight";
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(layer.IdleIcons(), 2u);
    EXPECT_EQ(engine::Tween::Service().ActiveCount(), 0u);

    // One icon still flying, then one taken from the idle ones.
    layer.CurrencyCollected({100, 100, 0}, 1, 1);
    Run(0.5f);
    // Removes the two updates of the first flight. The icon now in the air has flown only 0.5 s
    // and has still to pay.
    gUpdates.clear();
    layer.CurrencyCollected({300, 300, 0}, 1, 1);
    ASSERT_EQ(Icons(), 2u);
    // Child 0 is the template and child 1 the icon still flying, so the reused one must have been
    // put last.
    engine::GameObject& icon = *layer.gameObject().Child(2);
    EXPECT_EQ(layer.IdleIcons(), 0u);
    EXPECT_TRUE(icon.ActiveInHierarchy());
    EXPECT_EQ(icon.transform().LocalScale(), engine::Vector3::Zero());
    EXPECT_EQ(icon.transform().LocalRotation(), layer.flyingCurrency->transform().LocalRotation());
    EXPECT_NEAR(engine::Vector3::Distance(icon.transform().Position(), {300, 300, 0}), 540 * 0.15f, 1e-2f);
    Run(0.2f);
    EXPECT_EQ(icon.transform().LocalScale(), (engine::Vector3{1.25f, 1.25f, 4}));
    Run(0.8f);
    EXPECT_EQ(icon.transform().Position(), layer.flyingCurrency->transform().Position());
    Run(0.05f);
    ASSERT_EQ(gUpdates.size(), 2u);
    // 2 from the first flight and 1 from each of the later two.
    EXPECT_EQ(DataManager::Currency(), 4);
    EXPECT_EQ(layer.ValueInFlight(), 0);
}

TEST_F(UIFlyingCurrencyTest, FromTheScreenCentre) {
    Start(true);
    world.Step(Frame);
    ui->flyingCurrency->CurrencyCollected(2, 1);
    engine::GameObject& icon = *ui->flyingCurrency->gameObject().Child(1);
    // This overload takes no start point and uses the middle of the screen, here (270, 480).
    EXPECT_NEAR(engine::Vector3::Distance(icon.transform().Position(), {270, 480, 0}), 540 * 0.15f, 1e-2f);
}

TEST_F(UIFlyingCurrencyTest, ArrivalsNearTheTopOfTheIntRangeSaturateAndNothingIsLostOnTheWay) {
    Start(true);
    world.Step(Frame);
    DataManager::SetCurrency(std::numeric_limits<int>::max() - 10);
    ui->flyingCurrency->CurrencyCollected({100, 200, 0}, 20, 1);
    ui->flyingCurrency->CurrencyCollected({100, 200, 0}, 3, 1);
    // The full 20 + 3 counts from the call on, including shares whose icons have yet to appear.
    EXPECT_EQ(ui->flyingCurrency->ValueInFlight(), 23);
    Run(1.5f);
    // 2147483637 + 20 would pass the largest int, so the sum stops at 2147483647, and the later
    // shares leave it there.
    EXPECT_EQ(DataManager::Currency(), std::numeric_limits<int>::max()) << "kept at the top, not wrapped";
    EXPECT_EQ(ui->flyingCurrency->ValueInFlight(), 0);

    // Shares are whole numbers: a value a float cannot hold exactly still adds up.
    DataManager::SetCurrency(0);
    // 16777217 is 2^24 + 1, which a float would round to 16777216, losing one coin.
    ui->flyingCurrency->CurrencyCollected({100, 200, 0}, 16777217, 1);
    Run(1.5f);
    EXPECT_EQ(DataManager::Currency(), 16777217);
}

TEST_F(UIFlyingCurrencyTest, WithoutAnIconToFlyTheMoneyCountsAtOnce) {
    Start(true);
    world.Step(Frame);
    DataManager::SetCurrency(100);
    // With no template there is nothing to copy. No time passes before the check, so the 20 must
    // be added during the call itself.
    ui->flyingCurrency->flyingCurrency = nullptr;
    ui->flyingCurrency->CurrencyCollected({100, 200, 0}, 20, 1);
    EXPECT_EQ(DataManager::Currency(), 120);
    ui->flyingCurrency->gameObject().SetActive(false);
    ui->flyingCurrency->CurrencyCollected({100, 200, 0}, 5, 1);
    EXPECT_EQ(DataManager::Currency(), 125) << "a layer switched off cannot fly it";
    EXPECT_EQ(ui->flyingCurrency->ValueInFlight(), 0);
}

}  // namespace
}  // namespace game
