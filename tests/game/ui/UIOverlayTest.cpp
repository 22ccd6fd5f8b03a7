#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/ui/UIOverlay.h"

namespace game {
namespace {

class UIOverlayTest : public test::UiFixture {
protected:
    engine::Text& Counter() { return *ui->overlay->currencyText; }
};

TEST_F(UIOverlayTest, CounterShowsTheCurrencyInShortForm) {
    DataManager::SetCurrency(999);
    Start(true);
    world.Step(Frame);
    EXPECT_EQ(Counter().text(), "999");
    DataManager::SetCurrency(1500);
    EXPECT_EQ(Counter().text(), "1.5K");
    // A disabled overlay stops following the currency.
    ui->overlay->SetEnabled(false);
    DataManager::SetCurrency(-2500);
    EXPECT_EQ(Counter().text(), "1.5K");
    ui->overlay->SetEnabled(true);
    DataManager::SetCurrency(-2500);
    EXPECT_EQ(Counter().text(), "-2.5K");
}

TEST_F(UIOverlayTest, SecondAlertRestartsTheRedFlashFromWhereTheFirstWas) {
    Start(true);
    world.Step(Frame);
    ui->overlay->CurrencyTextAlert();
    Run(0.2f);
    engine::Color halfway = Counter().color();
    EXPECT_GT(halfway.g, 0.0f);
    EXPECT_LT(halfway.g, 1.0f);

    ui->overlay->CurrencyTextAlert();
    Run(0.39f);
    EXPECT_GT(Counter().color().g, 0.0f) << "not red yet: the new flash takes its full 0.4 s";
    EXPECT_LT(Counter().color().g, halfway.g);
    Run(0.01f);
    EXPECT_EQ(Counter().color(), engine::Color::Red());
    Run(0.15f);
    EXPECT_GT(Counter().color().g, 0.0f);
    EXPECT_LT(Counter().color().g, 1.0f);
    Run(0.15f);
    EXPECT_EQ(Counter().color(), engine::Color::White());
    Run(0.5f);
    EXPECT_EQ(Counter().color(), engine::Color::White()) << "the first flash never comes back";
}

TEST_F(UIOverlayTest, NoInternetPopUpFollowsTheChecksEveryThreeSeconds) {
    reachability->Set(engine::NetworkReachability::NotReachable);
    Start(true);
    world.Step(Frame);  // the overlay starts
    engine::GameObject& popUp = *ui->overlay->noInternetPopUp;
    Run(0.99f);
    EXPECT_FALSE(popUp.ActiveSelf()) << "the first check is 1 s after start";
    Run(0.01f);
    EXPECT_TRUE(popUp.ActiveSelf());

    reachability->Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Run(2.99f);
    EXPECT_TRUE(popUp.ActiveSelf());
    Run(0.01f);
    EXPECT_FALSE(popUp.ActiveSelf());
    // Ten checks later the schedule is still on whole multiples of 3 s after the first one.
    Run(30.0f);
    reachability->Set(engine::NetworkReachability::NotReachable);
    Run(2.99f);
    EXPECT_FALSE(popUp.ActiveSelf());
    Run(0.01f);
    EXPECT_TRUE(popUp.ActiveSelf());

    // Disabled over two checks, the overlay makes up for them with one check at once when
    // enabled again and then keeps its schedule.
    reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ui->overlay->SetEnabled(false);
    Run(6.5f);
    EXPECT_TRUE(popUp.ActiveSelf());
    ui->overlay->SetEnabled(true);
    Run(0.01f);
    EXPECT_FALSE(popUp.ActiveSelf());
    reachability->Set(engine::NetworkReachability::NotReachable);
    Run(2.47f);
    EXPECT_FALSE(popUp.ActiveSelf());
    Run(0.03f);  // a frame of leeway: 46 s of 10 ms frames add up to a hair less
    EXPECT_TRUE(popUp.ActiveSelf());
}

}  // namespace
}  // namespace game
