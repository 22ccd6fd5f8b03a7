/*
 * Checks the services around the game by the traces they leave: counters on the SDK back end,
 * captured log lines, running routines and callback results. The fixture gives each test an empty
 * save and its own SDK back end. It also resets the ad limit and the analytics run, which belong
 * to the classes rather than to a world and would otherwise carry over from one test to the next.
 * Since the checks read the log by prefix or by last entry, the wording and order of log lines are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppManager.h"

namespace {

using game::AdManager;
using game::AnalyticsManager;
using game::AppManager;

// An SDK that never manages to initialize.
class FailingSocialNetwork final : public engine::SocialNetworkBackend {
public:
    // The callback runs at once even though IsInitialized stays false, so a caller must ask for
    // the state and not take the callback as success.
    void Init(std::function<void()> onInitialized) override { onInitialized(); }
    bool IsInitialized() const override { return false; }
    void ActivateApp() override { ++activations; }
    int activations = 0;
};

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        // SetBackend hands back the one it replaces, and TearDown needs it to restore the earlier
        // state.
        previous_ = engine::SocialNetwork::SetBackend(sdk);
        AdManager::ResetInterstitialLimit();
        AnalyticsManager::ResetRun();
    }
    void TearDown() override {
        engine::SocialNetwork::SetBackend(previous_);
        engine::PlayerPrefs::SetStore(nullptr);
    }

    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& t : log->Texts())
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }

    engine::ScopedLogCapture log;
    // Both this and the log are declared before the world, so they are still there while its
    // objects are destroyed.
    std::shared_ptr<engine::LocalSocialNetwork> sdk = std::make_shared<engine::LocalSocialNetwork>();
    engine::World world;

private:
    std::shared_ptr<engine::SocialNetworkBackend> previous_;
};

TEST_F(AppServicesTest, TheAppManagerSurvivesReloadsAndItsCopyInTheNewSceneRemovesItself) {
    int loads = 0;
    // Every load makes another AppManager, so after a reload the survivor and the new copy exist
    // together until the copy removes itself.
    world.SetSceneLoader([&loads](engine::World& w) {
        ++loads;
        w.CreateGameObject("AppManager").AddComponent<AppManager>();
        w.CreateGameObject("Level");
    });
    world.Step(1.0f / 60);
    world.ReloadScene();  // the first load, as the program's loader does it
    world.Step(1.0f / 60);
    AppManager* first = AppManager::Instance();
    ASSERT_NE(first, nullptr);
    // Remembers the first instance, so the check after the reloads can tell a survivor from a
    // replacement.
    engine::Handle<AppManager> kept(first);
    EXPECT_EQ(sdk->InitCount(), 1);
    EXPECT_EQ(sdk->Activations(), 1);
    EXPECT_EQ(Lines("Facebook Initialized"), (std::vector<std::string>{"Facebook Initialized"}));

    for (int reload = 0; reload < 2; ++reload) {
        world.ReloadScene();
        world.Step(1.0f / 60);
    }
    // One first load and two reloads. The SDK counters below stay at 1 through all three.
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(AppManager::Instance(), kept.Get());
    EXPECT_EQ(world.FindObjectsOfType<AppManager>().size(), 1u) << "each copy destroyed itself";
    EXPECT_EQ(sdk->InitCount(), 1) << "the SDK starts once per run";
    EXPECT_EQ(sdk->Activations(), 1);

    world.SendApplicationPause(true);
    EXPECT_EQ(sdk->Activations(), 1) << "pausing reports nothing";
    world.SendApplicationPause(false);
    // Resuming reports an activation, which takes the count from 1 to 2.
    EXPECT_EQ(sdk->Activations(), 2);
}

TEST_F(AppServicesTest, AnSdkThatFailsToStartIsAnErrorAndNoActivationIsReported) {
    auto failing = std::make_shared<FailingSocialNetwork>();
    // Has to be in place before the component is added, because the SDK is started during
    // AddComponent: the error is checked without a frame having been stepped.
    engine::SocialNetwork::SetBackend(failing);
    AppManager& manager = world.CreateGameObject("AppManager").AddComponent<AppManager>();
    ASSERT_EQ(log->Texts(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log->Texts(engine::LogType::Error)[0], "Facebook Initialized Failed");
    // The error carries the component's id, so it can be traced to the object that logged it.
    EXPECT_EQ(log->entries.back().context, manager.Id());
    world.SendApplicationPause(false);
    // Resuming would report an activation with a working SDK, as the test above shows, but here it
    // must not.
    EXPECT_EQ(failing->activations, 0);
}

TEST_F(AppServicesTest, InterstitialsAreAcceptedAtMostOnceASecond) {
    struct Request {
        double at;
        bool accepted;
    };
    // 0.5 s after an accepted one is ignored; 1.0 s after it is accepted.
    std::vector<Request> requests{{0.0, true}, {0.5, false}, {1.0, true}, {1.9, false}, {2.0, true}};
    // ShowInterstitial takes no time argument, so the test makes time pass by stepping this world.
    engine::World clock;
    double now = 0;
    for (const Request& r : requests) {
        // Adding 0.05 repeatedly can end a hair below the target, and without the small margin
        // that would cost one step too many.
        while (now < r.at - 1e-9) {
            clock.Step(0.05f);
            now += 0.05;
        }
        EXPECT_EQ(AdManager::ShowInterstitial("shop"), r.accepted) << "at " << r.at;
    }
    EXPECT_EQ(AdManager::InterstitialPlacement("shop"), "shop_interstitial");
}

TEST_F(AppServicesTest, ARewardIsAlwaysGrantedBeforeShowRewardedReturns) {
    // The callback is optional, and leaving it out must work too.
    AdManager::ShowRewarded("revive");
    std::vector<bool> results;
    AdManager::ShowRewarded("revive", [&results](bool earned) { results.push_back(earned); });
    // No frame is stepped between the call and this check, so the callback must have run inside
    // ShowRewarded, exactly once.
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(AdManager::RewardedPlacement("revive"), "revive_rewarded");
}

TEST_F(AppServicesTest, TheBannerCheckRunsOnTheGameManagerAndNeverMakesOne) {
    // With no game manager in the world the call must do nothing, rather than create one to run
    // its check on.
    AdManager::ActivateBanner();
    EXPECT_FALSE(game::GameManager::isTemporaryInstance());
    EXPECT_TRUE(world.Roots().empty()) << "no temporary game manager";

    auto& go = world.CreateGameObject("GameManager");
    go.SetActive(false);
    go.AddComponent<game::GameManager>().gameSettingsData = std::make_shared<game::GameSettingsData>();
    go.SetActive(true);
    world.Step(1.0f / 60);
    // Starting from zero shows that the single routine counted next was started by ActivateBanner.
    EXPECT_EQ(world.Routines().Count(), 0u);
    AdManager::ActivateBanner();
    EXPECT_EQ(world.Routines().Count(), 1u);
    world.Step(1.0f / 60);
    EXPECT_EQ(world.Routines().Count(), 0u) << "the check waits one frame and ends";
}

TEST_F(AppServicesTest, LevelStartsAreFirstOrRetryByTheLastIndexOfTheRun) {
    struct Start {
        int index;
        const char* type;
    };
    // The run begins with a last index of 0, so a first start at 0 reads as a retry.
    for (Start s :
         {Start{0, "Retry"}, Start{3, "First"}, Start{4, "First"}, Start{4, "Retry"}, Start{0, "First"}}) {
        game::DataManager::SetCurrentLevelIndex(s.index);
        AnalyticsManager::OnLevelStart();
        EXPECT_EQ(log->Texts().back(), "AnalyticsHelper OnLevelStarted - Level index:" +
                                           std::to_string(s.index) + ", Level id: Start type:" + s.type);
    }
}

TEST_F(AppServicesTest, TheGameManagerReportsStartAfterGameplayAndFinishBeforeTheIndexRises) {
    // An index other than 0 makes the start read as First, and makes the rise to 3 visible at the
    // end.
    game::DataManager::SetCurrentLevelIndex(2);
    auto& go = world.CreateGameObject("GameManager");
    go.SetActive(false);
    auto& gm = go.AddComponent<game::GameManager>();
    gm.gameSettingsData = std::make_shared<game::GameSettingsData>();
    go.SetActive(true);
    world.Step(1.0f / 60);
    gm.LevelFinish(true);

    std::vector<std::string> lines;
    // Both kinds of line go into one list, so their order relative to each other is checked as
    // well. The end line must still say 2, although the index is 3 once LevelFinish returns.
    for (const auto& t : log->Texts())
        if (t.rfind("Game State is : ", 0) == 0 || t.rfind("AnalyticsHelper", 0) == 0) lines.push_back(t);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "Game State is : Ready", "Game State is : Gameplay",
            "AnalyticsHelper OnLevelStarted - Level index:2, Level id: Start type:First",
            "Game State is : Complete",
            "AnalyticsHelper OnLevelEnded - Level index:2, Level id: End type:Success, extra params:"}));
    EXPECT_EQ(game::DataManager::CurrentLevelIndex(), 3);
}

TEST_F(AppServicesTest, ProgressListsEachParameterOnALineOfItsOwnInInsertionOrder) {
    // "b" comes before "a" so that sorted output would fail. An empty set of parameters prints
    // nothing after the colon, while leaving the argument out prints Null.
    AnalyticsManager::OnProgress("tutorial", game::AnalyticsParameters{{"b", 2}, {"a", 1}});
    AnalyticsManager::OnProgress("empty", game::AnalyticsParameters{});
    AnalyticsManager::OnProgress("none");
    AnalyticsManager::OnLevelFinish(game::EndType::Quit,
                                    game::AnalyticsParameters{{"coins", 10}, {"floor", 1.5f}});
    EXPECT_EQ(
        Lines("AnalyticsHelper"),
        (std::vector<std::string>{
            "AnalyticsHelper OnProgress - Event Name :tutorial , Parameters :\n Key : b, Value : 2\n Key : "
            "a, Value : 1",
            "AnalyticsHelper OnProgress - Event Name :empty , Parameters :",
            "AnalyticsHelper OnProgress - Event Name :none , Parameters :Null",
            "AnalyticsHelper OnLevelEnded - Level index:0, Level id: End type:Quit, extra params:{coins: 10, "
            "floor: 1.5}"}));
}

}  // namespace
