/*
 * Checks which of the menu, gameplay and level-end screens is active as the game goes from start
 * to level end, and how those screens animate and react to taps. A test calls Start() to build the
 * scene, steps one frame so that the first game state takes effect, then drives the game through
 * LevelFinish() or simulated taps. Timed effects are sampled by running a known number of 10 ms
 * frames and reading scales and positions in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UIMainMenu.h"

namespace game {
namespace {

// Counts how often its scene object is shown.
class ShowCounter : public engine::Behaviour {
public:
    int shown = 0;
    // Added to a screen that is still hidden, the counter stays at 0 until that screen is first
    // switched on.
    void OnEnable() override { ++shown; }
};

class UIManagerTest : public test::UiFixture {
protected:
    struct Screens {
        bool menu, play, end;
        // Lets one EXPECT_EQ compare all three flags, so a wrong combination fails as a whole.
        bool operator==(const Screens&) const = default;
    };
    Screens Shown() const {
        return {ui->mainMenu->gameObject().ActiveSelf(), ui->gamePlay->gameObject().ActiveSelf(),
                ui->levelEnd->gameObject().ActiveSelf()};
    }
    // Uses the target's transform position as the screen point and sends down and up with no frame
    // in between.
    void Tap(const engine::GameObject& target) {
        engine::Vector3 p = target.transform().Position();
        auto& events = world.Service<engine::EventSystem>();
        events.PointerDown(0, {p.x, p.y});
        events.PointerUp(0, {p.x, p.y});
    }
};

TEST_F(UIManagerTest, ScreensFollowTheGameState) {
    struct Case {
        bool skipReadyState;
        Screens afterStart;
    };
    const Case cases[] = {
        // Ready changes nothing and the Gameplay that follows at once shows the gameplay screen.
        {true, {false, true, false}},
        {false, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipReadyState ? "skip" : "no skip");
        // Clears the objects of the previous case; Start() then points ui and canvas at the new
        // ones.
        world.UnloadScene();
        GameManager& gm = Start(c.skipReadyState);
        ShowCounter& menuShown = ui->mainMenu->gameObject().AddComponent<ShowCounter>();
        EXPECT_EQ(Shown(), (Screens{false, false, false})) << "as placed until the first Ready";
        world.Step(Frame);
        EXPECT_EQ(Shown(), c.afterStart);
        // Zero when Ready is skipped: the menu was not even switched on and off again within that
        // one frame, which Shown() alone could not tell.
        EXPECT_EQ(menuShown.shown, c.skipReadyState ? 0 : 1);

        // The play button starts the level; outside Ready it is refused and nothing changes.
        Tap(Find("MainMenu/PlayButton"));
        EXPECT_EQ(gm.GameState(), GameState::Gameplay);
        EXPECT_EQ(Shown(), (Screens{false, true, false}));

        // The case flag doubles as the level result, so the first case covers the success panel
        // and the second the fail panel.
        gm.LevelFinish(c.skipReadyState);
        EXPECT_EQ(Shown(), (Screens{false, false, true}));
        EXPECT_EQ(Find("LevelEnd/SuccessPanel").ActiveSelf(), c.skipReadyState);
        EXPECT_EQ(Find("LevelEnd/FailPanel").ActiveSelf(), !c.skipReadyState);
        // The overlay and the flying-currency layer are never switched.
        EXPECT_TRUE(Find("Overlay").ActiveSelf());
        EXPECT_TRUE(Find("FlyingCurrency").ActiveSelf());
    }
}

TEST_F(UIManagerTest, SuccessPanelPopsInARandomIconBeforeItsShine) {
    GameManager& gm = Start(true);
    world.Step(Frame);
    gm.LevelFinish(true);
    auto* levelEnd = ui->levelEnd.Get();
    engine::Transform& icon = levelEnd->successIconImage->transform();
    engine::Transform& shine = levelEnd->successShine->transform();
    EXPECT_EQ(icon.LocalScale(), engine::Vector3::Zero());
    const auto& icons = levelEnd->successIcons;
    // The icon is picked at random, so only its membership in the list is checked, not a
    // particular sprite.
    EXPECT_NE(std::find(icons.begin(), icons.end(), levelEnd->successIconImage->sprite()), icons.end());

    Run(0.25f);
    EXPECT_EQ(icon.LocalScale(), engine::Vector3::Zero()) << "both wait 0.25 s";
    // Now 0.45 s after the finish: the icon is at full size 0.2 s after the shared wait, while the
    // shine is still growing and is checked again at 0.75 s.
    Run(0.2f);
    EXPECT_EQ(icon.LocalScale(), engine::Vector3::One());
    EXPECT_LT(shine.LocalScale().x, 1.0f);
    Run(0.3f);
    EXPECT_EQ(shine.LocalScale(), engine::Vector3::One());
}

TEST_F(UIManagerTest, LevelEndButtonsReloadTheScene) {
    for (const char* button : {"LevelEnd/SuccessPanel/NextButton", "LevelEnd/FailPanel/RestartButton"}) {
        SCOPED_TRACE(button);
        int reloads = 0;
        // The loader only counts, so a reload builds no new scene. It refers to this pass's
        // counter and is replaced in the next pass.
        world.SetSceneLoader([&reloads](engine::World&) { ++reloads; });
        world.UnloadScene();
        GameManager& gm = Start(true);
        world.Step(Frame);
        // The result must match the button's panel: the path with "Next" finishes the level with
        // success, the one with "Restart" with failure.
        gm.LevelFinish(std::string(button).find("Next") != std::string::npos);
        Tap(Find(button));
        world.Step(Frame);
        EXPECT_EQ(reloads, 1);
    }
}

TEST_F(UIManagerTest, TutorialHandPointsAtAWorldPosition) {
    Start(true);
    world.Step(Frame);
    UIGamePlay& gamePlay = *ui->gamePlay;
    engine::GameObject& hand = *gamePlay.tutoHand;
    gamePlay.SetTutoHandPos({0, 0, 10});
    EXPECT_TRUE(hand.ActiveSelf());
    // A point straight ahead of the camera lands in the middle of the 540 x 960 screen, and z
    // keeps the distance of 10.
    EXPECT_EQ(hand.transform().Position(), (engine::Vector3{270, 480, 10}));
    // The pulse runs from the placed 2.3 to 1 over 1.2 s, then starts again from 2.3.
    float smallest = 2.3f;
    // 119 frames are 1.19 s, one frame short of the full pulse, so the scale is near 1 but has not
    // jumped back yet.
    for (int i = 0; i < 119; ++i) {
        world.Step(Frame);
        smallest = std::min(smallest, hand.transform().LocalScale().x);
    }
    EXPECT_LT(smallest, 1.0f) << "back-out overshoots";
    EXPECT_NEAR(hand.transform().LocalScale().x, 1.0f, 0.02f);
    // Two more frames make 1.21 s, just inside the second pulse, where the scale is still close to
    // 2.3.
    Run(0.02f);
    EXPECT_GT(hand.transform().LocalScale().x, 2.2f);
    EXPECT_TRUE(gamePlay.tutorialTween.IsActive());
}

TEST_F(UIManagerTest, DragGestureRepeatsUntilResetStopsItForGood) {
    Start(true);
    world.Step(Frame);
    UIGamePlay& gamePlay = *ui->gamePlay;
    engine::GameObject& hand = *gamePlay.tutoHand;
    engine::Vector3 start{270, 480, 10};
    gamePlay.SetDragHandPos({0, 0, 10});
    // One cycle is 0.3 s of scaling from 2.3 to 2 and then a 2 s move, 2.3 s in all. The runs
    // below therefore stop at 0.3 s, 2.3 s, 2.6 s and 3.6 s.
    Run(0.3f);
    EXPECT_NEAR(hand.transform().LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(hand.transform().Position(), start);
    Run(2.0f);
    // The move ended at the bottom-left corner and the gesture began again from the start.
    EXPECT_EQ(hand.transform().Position(), start);
    Run(0.3f);
    EXPECT_NEAR(hand.transform().LocalScale().x, 2.0f, 1e-4f)
        << "the grow step of later cycles changes nothing";
    Run(1.0f);  // half-way through the second move
    engine::Vector3 stopped = hand.transform().Position();
    EXPECT_LT(stopped.x, start.x);
    EXPECT_GT(stopped.x, 0.0f);

    gamePlay.ResetTutoHand();
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(hand.transform().LocalScale(), (engine::Vector3{2.3f, 2.3f, 2.3f}));
    // Longer than two whole cycles of 2.3 s, so a gesture that was still alive would have moved or
    // rescaled the hand by now.
    Run(5.0f);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(hand.transform().LocalScale(), (engine::Vector3{2.3f, 2.3f, 2.3f}));
    EXPECT_EQ(hand.transform().Position(), stopped);
    EXPECT_FALSE(gamePlay.tutorialTween.IsActive());
}

}  // namespace
}  // namespace game
