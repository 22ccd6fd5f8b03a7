/*
 * Drives GameManager through start-up and its state changes from Loading to Ready, Gameplay and
 * then Complete or Fail. Tests build a manager on a world object, step the world to let it leave
 * Loading, and call LevelStart or LevelFinish. They judge the result by the state, the captured
 * log, the change event and the values saved through DataManager. The fixture gives each test an
 * empty preferences store, because the level index and the vibration setting are read from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"

namespace {

using game::GameManager;
using game::GameState;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    }
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    // The object is inactive while the component is added, because on an active object start-up
    // runs inside AddComponent. That would be too early for the settings, which are assigned only
    // afterwards; SetActive(true) then starts the manager with them in place.
    GameManager& Make(bool skipReadyState, const std::string& name = "GameManager") {
        auto settings = std::make_shared<game::GameSettingsData>();
        settings->skipReadyState = skipReadyState;
        auto& go = world.CreateGameObject(name);
        go.SetActive(false);
        auto& gm = go.AddComponent<GameManager>();
        gm.gameSettingsData = settings;
        go.SetActive(true);
        return gm;
    }

    // Keeps the lines that begin with the given text, in the order they were logged. A refusal
    // such as "Game State is not Ready" begins the same way and would be collected too.
    std::vector<std::string> StateLines() const {
        std::vector<std::string> out;
        for (const auto& t : log->Texts())
            if (t.rfind("Game State is", 0) == 0) out.push_back(t);
        return out;
    }

    // Must stay above the world: members are destroyed in reverse order, so messages logged while
    // the world is torn down are still captured.
    engine::ScopedLogCapture log;
    engine::World world;
};

// Activation alone leaves the state at Loading. The first step passes through Ready and on to
// Gameplay, so both lines are logged within a single frame.
TEST_F(GameManagerTest, SkippingTheReadyStateGoesStraightToGameplayBeforeTheFirstFrame) {
    GameManager& gm = Make(true);
    EXPECT_EQ(gm.GameState(), GameState::Loading);
    world.Step(1.0f / 60);
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    EXPECT_EQ(StateLines(), (std::vector<std::string>{"Game State is : Ready", "Game State is : Gameplay"}));
    EXPECT_EQ(GameManager::Instance(), &gm);
}

TEST_F(GameManagerTest, WithoutSkippingItWaitsInReadyAndRefusesWrongTransitions) {
    GameManager& gm = Make(false);
    int fired = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&fired};
    // Subscribed before the first step, so the change from Loading to Ready is counted as the
    // first event.
    gm.OnGameStateChanged.Add(&counter, &Counter::On);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(gm.GameState(), GameState::Ready);
    EXPECT_EQ(fired, 1);

    // Finishing from Ready is refused with a log line and no event. Of the two starts that follow,
    // the first moves to Gameplay and the second is refused, which brings the count to 2 and not 3
    // or 4.
    gm.LevelFinish(true);
    EXPECT_TRUE(log->Contains("Game State is not Gameplay"));
    gm.LevelStart();
    gm.LevelStart();
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
    EXPECT_EQ(fired, 2) << "a refused start fires nothing";
    EXPECT_TRUE(log->Contains("Game State is not Ready: GameManager"));
}

TEST_F(GameManagerTest, OnlyASuccessfulFinishAdvancesTheSavedLevel) {
    struct Case {
        bool success;
        GameState state;
        int index;
    };
    // Both cases start from saved index 2: a failure leaves it there and a success moves it to 3.
    // Each gets its own world and store, so that the first outcome can't affect the second.
    for (Case c : {Case{false, GameState::Fail, 2}, Case{true, GameState::Complete, 3}}) {
        engine::World run;
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        auto& go = run.CreateGameObject("GameManager");
        go.SetActive(false);
        auto& gm = go.AddComponent<GameManager>();
        gm.gameSettingsData = std::make_shared<game::GameSettingsData>();
        go.SetActive(true);
        // LevelFinish is accepted only in Gameplay, so the manager has to get there first.
        run.Step(1.0f / 60);
        game::DataManager::SetCurrentLevelIndex(2);
        gm.LevelFinish(c.success);
        EXPECT_EQ(gm.GameState(), c.state);
        EXPECT_EQ(game::DataManager::CurrentLevelIndex(), c.index);
    }
}

TEST_F(GameManagerTest, ASecondGameManagerDestroysItselfBeforeInitializingAnything) {
    GameManager& first = Make(true);
    size_t errorsBefore = log->Count(engine::LogType::Error);
    auto& go = world.CreateGameObject("Second");
    go.SetActive(false);
    go.AddComponent<GameManager>();
    // The handle is taken before activation because the object is destroyed during
    // SetActive(true). After that the reference go must not be used, while the handle can still be
    // asked whether its object exists.
    engine::Handle<engine::GameObject> second(go);
    go.SetActive(true);
    EXPECT_FALSE(second.IsValid());
    EXPECT_TRUE(log->Contains("Another instance of GameManager is already exist! Destroying self..."));
    // The first manager has already logged its own missing managers, so the count is compared with
    // the earlier value. One more error means the duplicate stopped before looking for them.
    EXPECT_EQ(log->Count(engine::LogType::Error), errorsBefore + 1)
        << "the second one reported no missing manager";
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, EveryMissingManagerIsNamedOnceAndStartUpGoesOn) {
    Make(true);
    for (const char* name : {"ObjectPoolingManager", "AudioManager", "NotificationManager"}) {
        int n = 0;
        for (const auto& t : log->Texts(engine::LogType::Error))
            if (t.rfind(std::string(name) + " is missing", 0) == 0) ++n;
        EXPECT_EQ(n, 1) << name;
    }
    world.Step(1.0f / 60);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Gameplay);
}

TEST_F(GameManagerTest, StartUpFixesFrameRateAndScreenAndAppliesTheSavedVibration) {
    for (bool vibration : {false, true}) {
        engine::World run;
        game::DataManager::SetVibration(vibration);
        auto& go = run.CreateGameObject("GameManager");
        // Added to an active object and without settings, so start-up has finished when this call
        // returns and the checks need no step.
        go.AddComponent<GameManager>();
        EXPECT_EQ(engine::Haptics::HapticsActive(), vibration);
        EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
        EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::NeverSleep);
    }
}

// Nothing has been added to the world, so asking for the instance has to create one on an object
// whose name marks it as temporary.
TEST_F(GameManagerTest, InstanceWithoutAnyCreatesATemporaryOneAndWarns) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().Name(), "Temp Instance of GameManager");
    EXPECT_TRUE(GameManager::isTemporaryInstance());
    EXPECT_TRUE(log->Contains("No instance of GameManager, a temporary one is created."));
}

}  // namespace
