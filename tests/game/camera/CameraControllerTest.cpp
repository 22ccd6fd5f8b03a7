/*
 * Drives the camera controller inside a small game world and checks when a drag may move the
 * camera along its dolly track, how far it goes, and what the tutorial's drag step unlocks. The
 * fixture loads the rig and touch manager from data files and ties them to a hand-built level and
 * UI through the game manager. Some tests call the drag handler directly to isolate its
 * arithmetic, while others inject finger input and step the world so that the whole input path
 * runs. Tutorial progress is held behind static DataManager calls, so tests that depend on it set
 * the flags first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/FingerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/vcam/CameraBrain.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/UnlockArea.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"

using engine::Vector2;
using game::CameraController;
using game::DataManager;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The camera rig and the touch manager from their data files below a game manager, and a
// level with its touch controller.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own in-memory store, so preferences written by one test cannot reach
        // the next.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        game::RegisterAllTypes();
        engine::DataLibrary library(STOREYS_SOURCE_DATA_DIR);

        engine::GameObject& root = world.CreateGameObject("GameManager");
        // The root stays inactive while the manager receives its settings and both templates are
        // placed below it, so the whole group becomes active together with its data already set.
        root.SetActive(false);
        gameManager = &root.AddComponent<game::GameManager>();
        gameManager->gameSettingsData = std::make_shared<game::GameSettingsData>();
        ASSERT_NE(library.LoadTemplate("camera/CameraRig.json")->Instantiate(world, &root), nullptr);
        ASSERT_NE(library.LoadTemplate("input/TouchManager.json")->Instantiate(world, &root), nullptr);
        root.SetActive(true);

        engine::GameObject& levelObject = world.CreateGameObject("Level");
        auto& level = levelObject.AddComponent<game::LevelController>();
        touchController =
            &world.CreateGameObject("Touch", &levelObject).AddComponent<game::TouchController>();
        level.touchController = touchController;
        touchController->Initialize(level);
        auto& levels = world.CreateGameObject("Levels").AddComponent<game::LevelManager>();
        levels.currentLevelData.levelController = &level;
        gameManager->levelManager = &levels;

        // The two upgrade buttons, locked as the tutorial leaves them, and the tutorial hand.
        engine::GameObject& uiObject = world.CreateGameObject("UI");
        auto& ui = uiObject.AddComponent<game::UIManager>();
        auto& overlay = world.CreateGameObject("Overlay", &uiObject).AddComponent<game::UIOverlay>();
        incomeButton =
            &world.CreateGameObject("Income", &overlay.gameObject()).AddComponent<engine::Button>();
        popularityButton =
            &world.CreateGameObject("Popularity", &overlay.gameObject()).AddComponent<engine::Button>();
        incomeButton->SetInteractable(false);
        popularityButton->SetInteractable(false);
        overlay.incomeButton = incomeButton;
        overlay.popularityButton = popularityButton;
        auto& gamePlay = world.CreateGameObject("GamePlay", &uiObject).AddComponent<game::UIGamePlay>();
        tutoHand = &world.CreateGameObject("Hand", &gamePlay.gameObject());
        gamePlay.tutoHand = tutoHand;
        ui.overlay = &overlay;
        ui.gamePlay = &gamePlay;
        gameManager->uiManager = &ui;

        world.Step(Frame);
        // The controller comes out of the loaded rig, so it is looked up by type instead of being
        // created here.
        controller = world.FindObjectOfType<CameraController>();
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null controller.
        ASSERT_NE(controller, nullptr);
        // PathPosition and SetPathPosition dereference the dolly body without a check, so its
        // presence is settled here.
        ASSERT_NE(controller->DollyBody(), nullptr);
    }
    // Runs before the fixture's members are destroyed, so the world is still alive when the store
    // is taken out.
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    // Writes all three flags on every call, so a case in a loop inherits nothing from the case
    // before it.
    void SetTutorial(bool store, bool stairs, bool drag) {
        DataManager::SetIsStoreTutorial(store);
        DataManager::SetIsStairTutorial(stairs);
        DataManager::SetIsDragTutorial(drag);
    }
    // The position is a fraction of the track: 0 is its start and 1 its end.
    float PathPosition() const { return controller->DollyBody()->pathPosition; }
    void SetPathPosition(float p) { controller->DollyBody()->pathPosition = p; }
    // A finger from `from` moving by `step` per frame for `frames` frames, then lifted.
    void Swipe(Vector2 from, Vector2 step, int frames) {
        // The press gets a frame of its own, so the first move is measured against a known
        // position. A step of {0, 40} over 10 frames is then 400 pixels upwards in ten equal
        // updates.
        fingers().InjectDown(0, from);
        world.Step(Frame);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            fingers().InjectMove(0, at);
            world.Step(Frame);
        }
        // The finger lifts where it last was, so the release itself adds no movement.
        fingers().InjectUp(0, at);
        world.Step(Frame);
    }
    engine::FingerInput& fingers() { return world.Service<engine::FingerInput>(); }

    // Declared before the world, so it is destroyed after it and also captures what the world logs
    // while being torn down.
    engine::ScopedLogCapture log;
    engine::World world;
    // SetUp fills these pointers with objects that belong to the world; they must not be used once
    // the world has destroyed them.
    game::GameManager* gameManager = nullptr;
    game::TouchController* touchController = nullptr;
    CameraController* controller = nullptr;
    engine::Button* incomeButton = nullptr;
    engine::Button* popularityButton = nullptr;
    engine::GameObject* tutoHand = nullptr;
};

}  // namespace

// The table amounts to one rule: the drag flag must be set together with at least one of the other
// two. Drag alone is not enough, and neither are store and stairs without it.
TEST_F(CameraControllerTest, SwipesMoveTheCameraOnlyOnceTheTutorialAllowsIt) {
    struct Case {
        bool store, stairs, drag;
        bool moves;
    };
    for (const Case& c :
         {Case{false, false, false, false}, Case{true, false, false, false}, Case{true, true, false, false},
          Case{false, false, true, false}, Case{true, false, true, true}, Case{false, true, true, true},
          Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "store " << c.store << " stairs " << c.stairs << " drag " << c.drag);
        SetTutorial(c.store, c.stairs, c.drag);
        // Starting mid-track leaves room in both directions, so the limits at the ends cannot hide
        // a move.
        SetPathPosition(0.5f);
        controller->OnTouchDeltaScreen({0, 30});
        EXPECT_EQ(PathPosition(), c.moves ? 0.5f + 30 * controller->scrollSens : 0.5f);
    }
}

// The threshold looks at the length of the whole delta, but only the vertical part moves the
// camera. {15, 15} has neither axis above twenty yet is about 21.2 long, so it counts and moves by
// 15, while {25, 0} is long enough and still moves by 0. Exactly 20 is ignored, and a move past
// the threshold counts in full: 20.5, not 0.5.
TEST_F(CameraControllerTest, OnlyMovesOfMoreThanTwentyPerUpdateCountAndOnlyVertically) {
    SetTutorial(true, true, true);
    struct Case {
        Vector2 delta;
        float expectedChange;  // in finger units
    };
    for (const Case& c : {Case{{0, 20}, 0}, Case{{0, -20}, 0}, Case{{0, 20.5f}, 20.5f}, Case{{0, -25}, -25},
                          Case{{15, 15}, 15}, Case{{25, 0}, 0}}) {
        SCOPED_TRACE(testing::Message() << "delta " << c.delta.x << "," << c.delta.y);
        SetPathPosition(0.5f);
        controller->OnTouchDeltaScreen(c.delta);
        EXPECT_NEAR(PathPosition(), 0.5f + c.expectedChange * controller->scrollSens, 1e-6f);
    }
}

TEST_F(CameraControllerTest, PathPositionStaysWithinTheTrack) {
    SetTutorial(true, true, true);
    struct Case {
        float from;
        float deltaY;
        float expected;
    };
    // The cases that start 0.01 from an end need scrollSens to be at least 0.0001, or 100 units
    // would not reach the limit. The comparison can be exact because the result is the limit
    // itself.
    for (const Case& c :
         {Case{0.99f, 100, 1.0f}, Case{1.0f, 500, 1.0f}, Case{0.01f, -100, 0.0f}, Case{0.0f, -500, 0.0f}}) {
        SetPathPosition(c.from);
        controller->OnTouchDeltaScreen({0, c.deltaY});
        EXPECT_EQ(PathPosition(), c.expected) << "from " << c.from << " by " << c.deltaY;
    }
}

TEST_F(CameraControllerTest, AMoneyCollectionBlocksTheDragForItsInterval) {
    SetTutorial(true, true, true);
    // Setting the interval directly gives the state that follows a collection without needing any
    // money in the level.
    touchController->intervalTime = 0.7f;
    world.Step(Frame);
    controller->OnTouchDeltaScreen({0, 50});
    EXPECT_EQ(PathPosition(), 0.0f);
    // With the step above this makes 43 frames, about 0.717 seconds, so the 0.7 seconds have run
    // out with a frame to spare for rounding.
    for (int i = 0; i < 42; ++i) world.Step(Frame);
    controller->OnTouchDeltaScreen({0, 50});
    EXPECT_GT(PathPosition(), 0.0f);
}

TEST_F(CameraControllerTest, BeforeTheDragStepSwipesDoNothing) {
    SetTutorial(false, false, false);
    // This swipe covers 600 pixels in moves of 40, well past both the per-update threshold and the
    // hundred pixels of the drag step, so only the unset flags can hold it back.
    Swipe({270, 100}, {0, 40}, 15);
    EXPECT_EQ(PathPosition(), 0.0f);
    // The next test expects this message once when the drag step completes, so its absence shows
    // that the step never fired.
    EXPECT_FALSE(log->Contains("Kapatt"));
    EXPECT_FALSE(DataManager::IsDragTutorial());
    EXPECT_FALSE(incomeButton->interactable());
    EXPECT_TRUE(tutoHand->ActiveSelf());
}

// The hundred pixels are a straight-line distance from the touch point. The third case goes 105
// across and 30 up, about 109 in all, so it completes the step but moves the camera by only 30.
// The second goes 120 down and still raises the path position, because the sign is dropped.
TEST_F(CameraControllerTest, TheDragStepCompletesOnTheFirstMoveOfMoreThanAHundredPixels) {
    struct Case {
        Vector2 start;
        Vector2 end;
        float distanceY;
    };
    engine::GameObject& blockedZone = world.CreateGameObject("StoreRightUnlockArea");
    auto& blockedCollider = blockedZone.AddComponent<engine::BoxCollider>();
    touchController->storeRightUnlockArea = &blockedZone.AddComponent<game::UnlockArea>();
    // Whatever the direction, the camera moves towards the far end by the vertical distance.
    for (const Case& c : {Case{{270, 300}, {270, 410}, 110}, Case{{270, 600}, {270, 480}, 120},
                          Case{{100, 300}, {205, 330}, 30}}) {
        SCOPED_TRACE(testing::Message() << "to " << c.end.x << "," << c.end.y);
        // Emptying the log for each case lets the count at the end cover this case alone.
        log->entries.clear();
        SetTutorial(true, true, false);
        SetPathPosition(0.0f);
        incomeButton->SetInteractable(false);
        popularityButton->SetInteractable(false);
        tutoHand->SetActive(true);
        blockedCollider.SetEnabled(false);
        fingers().InjectDown(0, c.start);
        world.Step(Frame);
        fingers().InjectMove(0, {c.start.x, c.start.y + (c.end.y > c.start.y ? 60.0f : -60.0f)});
        world.Step(Frame);  // within 100 pixels: nothing yet
        EXPECT_FALSE(DataManager::IsDragTutorial());
        // In the first case the two moves are 60 and 50, neither over 100, yet the 110 pixels
        // since the press complete the step.
        fingers().InjectMove(0, c.end);
        world.Step(Frame);
        EXPECT_TRUE(DataManager::IsDragTutorial());
        // The step's own distance is the entire change: neither the earlier 60 pixel move nor an
        // ordinary scroll in the same update is added to it.
        EXPECT_NEAR(PathPosition(), c.distanceY * controller->scrollSens, 1e-6f);
        EXPECT_TRUE(incomeButton->interactable());
        EXPECT_TRUE(popularityButton->interactable());
        EXPECT_FALSE(tutoHand->ActiveSelf());
        EXPECT_TRUE(blockedCollider.enabled()) << "the store zone kept back by the tutorial opens";
        // The same touch travels another 200 pixels before lifting, which must not complete the
        // step a second time.
        fingers().InjectMove(0, {c.end.x, c.end.y + 200});
        world.Step(Frame);
        fingers().InjectUp(0, {c.end.x, c.end.y + 200});
        world.Step(Frame);
        int kapatt = 0;
        for (const auto& e : log->entries) kapatt += e.text == "Kapatt" ? 1 : 0;
        EXPECT_EQ(kapatt, 1);
    }
}

TEST_F(CameraControllerTest, ASwipeUpCarriesTheMainCameraUpTheTrack) {
    SetTutorial(true, true, true);
    auto* manager = world.FindObjectOfType<game::CameraManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->camPath.Get(), nullptr);
    // The far waypoint is put at height 17.7, which is 8 above the 9.7 used as the track's start
    // in the last check, so height grows by 8 times the path position.
    manager->camPath->SetWaypoint(1, {0, 17.7f, -28.4f});
    Swipe({270, 100}, {0, 40}, 10);
    EXPECT_NEAR(PathPosition(), 10 * 40 * controller->scrollSens, 1e-5f);
    // A further 1.5 seconds lets the main camera settle before its height is compared.
    for (int i = 0; i < 90; ++i) world.Step(Frame);
    engine::CameraBrain* brain = manager->mainCameraBrain.Get();
    ASSERT_NE(brain, nullptr);
    EXPECT_NEAR(brain->transform().Position().y, 9.7f + 8.0f * PathPosition(), 1e-3f);
}

namespace {

// A hit decides the answer by what was hit; without a finger or without a hit the previous answer
// is repeated, and it starts as false. Slab, wall, slab and empty corner therefore give true,
// false, true and true.
TEST_F(CameraControllerTest, IsTouchingFloorAsksWhatLiesUnderTheFingerAndRemembersItsLastAnswer) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A floor slab straight ahead of the camera and a wall beside it.
    auto place = [&](const char* name, const char* tag, engine::Vector3 at) {
        engine::GameObject& go = world.CreateGameObject(name);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    };
    engine::Vector3 eye = camera->transform().Position();
    engine::Vector3 ahead = camera->transform().Forward();
    // The two centres are 4 units apart and the boxes 2 wide, so they cannot overlap and each
    // screen point belongs to one object.
    place("Slab", "Floor", eye + ahead * 10);
    // Both screen points are computed once, before any finger goes down, so the test relies on the
    // camera standing still during the steps that follow.
    engine::Vector3 slabOnScreen = camera->WorldToScreenPoint(eye + ahead * 10);
    place("Wall", "Untagged", eye + ahead * 10 + camera->transform().Right() * 4);
    engine::Vector3 wallOnScreen =
        camera->WorldToScreenPoint(eye + ahead * 10 + camera->transform().Right() * 4);

    EXPECT_FALSE(controller->IsTouchingFloor()) << "no finger: the first answer stands";
    auto& fingers = world.Service<engine::FingerInput>();
    fingers.InjectDown(1, {slabOnScreen.x, slabOnScreen.y});
    world.Step(Frame);
    EXPECT_TRUE(controller->IsTouchingFloor());
    fingers.InjectMove(1, {wallOnScreen.x, wallOnScreen.y});
    world.Step(Frame);
    EXPECT_FALSE(controller->IsTouchingFloor());
    fingers.InjectMove(1, {slabOnScreen.x, slabOnScreen.y});
    world.Step(Frame);
    EXPECT_TRUE(controller->IsTouchingFloor());
    fingers.InjectMove(1, {5, 5});  // over the empty street corner: nothing is hit
    world.Step(Frame);
    EXPECT_TRUE(controller->IsTouchingFloor());
}

}  // namespace
