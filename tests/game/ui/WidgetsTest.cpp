/*
 * Tests button feedback, the greying of labels on disabled buttons, and the fitting of the overlay
 * to the screen's safe area. The widget tests share a started game with no money and use the
 * income upgrade button: they send pointer events, run some frames, and compare its scale, the
 * recorded haptic presets and the number of tap sounds. The safe-area test uses the plain UI
 * fixture and builds the game anew for each case.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/UIDisabledColor.h"
#include "game/ui/UIOverlay.h"

namespace game {
namespace {

class WidgetsTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The upgrade buttons buy when clicked; with no money the clicks only give feedback.
        DataManager::SetCurrency(0);
        // Already starts the game, so tests in this class need no Start() or Open() of their own.
        Start(true);
        world.Step(Frame);
    }
    engine::GameObject& Income() { return ui->overlay->incomeButton->gameObject(); }
    engine::Vector3 Scale(engine::GameObject& go) { return go.transform().LocalScale(); }
    engine::Vector2 Centre(engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    engine::EventSystem& Events() { return world.Service<engine::EventSystem>(); }
    // The presets in the order they were played, as plain numbers, so a test checks order and
    // count in one comparison.
    std::vector<int> Presets() const {
        std::vector<int> out;
        for (const auto& p : haptics->Plays()) out.push_back(p.preset);
        return out;
    }
    static constexpr int Medium = static_cast<int>(PresetType::MediumImpact);
    static constexpr int Selection = static_cast<int>(PresetType::Selection);
};

TEST_F(WidgetsTest, PressGrowsAndImpactsAndReleaseClicksTicksAndSpringsBack) {
    engine::GameObject& button = Income();
    // A copy taken before any press; every later size is checked against it.
    engine::Vector3 rest = Scale(button);
    Events().PointerDown(0, Centre(button));
    // Checked before any frame has run: the impact comes with the press itself, not with the
    // animation.
    EXPECT_EQ(Presets(), std::vector<int>{Medium});
    Run(0.2f);
    EXPECT_EQ(Scale(button), rest * 1.1f);
    EXPECT_EQ(Taps(), 0) << "no sound before release";
    Events().PointerUp(0, Centre(button));
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(Presets(), (std::vector<int>{Medium, Selection}));
    Run(0.2f);
    EXPECT_EQ(Scale(button), rest);

    // Dragged off before release: springs back, with no click and no tick.
    button.GetComponent<ButtonFeedback>()->isScaleBigger = false;
    Events().PointerDown(0, Centre(button));
    Run(0.2f);
    EXPECT_EQ(Scale(button), rest * 0.9f);
    // Moves the finger off the button while it is still down, which alone starts the spring back.
    Events().PointerMove(0, {5, 500});
    Run(0.2f);
    EXPECT_EQ(Scale(button), rest);
    Events().PointerUp(0, {5, 500});
    EXPECT_EQ(Taps(), 1);
    // The third entry comes from the second press; its release outside the button adds nothing.
    EXPECT_EQ(Presets(), (std::vector<int>{Medium, Selection, Medium}));
}

TEST_F(WidgetsTest, NonInteractableButtonGivesNoHapticNoScaleAndNoSound) {
    engine::GameObject& button = Income();
    engine::Vector3 rest = Scale(button);
    // Set on the button, not on the feedback component, which has to follow the button's state.
    button.GetComponent<engine::Button>()->SetInteractable(false);
    Events().PointerDown(0, Centre(button));
    Run(0.2f);
    Events().PointerUp(0, Centre(button));
    Run(0.2f);
    EXPECT_EQ(Scale(button), rest);
    EXPECT_TRUE(haptics->Plays().empty());
    EXPECT_EQ(Taps(), 0);

    // Made non-interactable while pressed: the release still clicks and ticks, but the
    // button stays at its pressed size.
    button.GetComponent<engine::Button>()->SetInteractable(true);
    Events().PointerDown(0, Centre(button));
    Run(0.2f);
    button.GetComponent<engine::Button>()->SetInteractable(false);
    Events().PointerUp(0, Centre(button));
    Run(0.2f);
    // The first half of the test added no sound and no haptic, so these counts come from the
    // second press alone.
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(Presets(), (std::vector<int>{Medium, Selection}));
    EXPECT_EQ(Scale(button), rest * 1.1f);
}

TEST_F(WidgetsTest, QuickPressesNeverDriftTheRestSize) {
    engine::GameObject& button = Income();
    engine::Vector3 rest = Scale(button);
    for (int i = 0; i < 5; ++i) {
        Events().PointerDown(0, Centre(button));
        // One frame only, so the grow is still running when the release arrives.
        world.Step(Frame);
        Events().PointerUp(0, Centre(button));
        // The spring back thus starts from the full pressed size. If a half-finished scale were
        // taken as a base instead, the button would change size a little with every quick press.
        EXPECT_EQ(Scale(button), rest * 1.1f) << "the unfinished grow jumps to its end first";
        world.Step(Frame);
        // Presses again one frame into the spring back and releases with no frame in between, the
        // shortest press possible.
        Events().PointerDown(0, Centre(button));
        Events().PointerUp(0, Centre(button));
    }
    Run(0.3f);
    EXPECT_EQ(Scale(button), rest);
    // Two releases in each of the five passes.
    EXPECT_EQ(Taps(), 10);
}

TEST_F(WidgetsTest, ButtonWithoutTargetGraphicScalesItself) {
    struct Case {
        bool withTarget;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        engine::GameObject& go = world.CreateGameObject("Plain", canvas);
        go.AddComponent<engine::RectTransform>();
        engine::GameObject& face = world.CreateGameObject("Face", &go);
        face.AddComponent<engine::RectTransform>();
        engine::Button& button = go.AddComponent<engine::Button>();
        // Assigned before the feedback is added, so the target is in place however early the
        // feedback looks for it.
        if (c.withTarget) button.targetGraphic = &face.AddComponent<engine::Image>();
        ButtonFeedback& feedback = go.AddComponent<ButtonFeedback>();
        engine::GameObject& scaled = c.withTarget ? face : go;
        // Compares addresses: it must be this very object, the button's own one without a target
        // graphic and the face with one.
        EXPECT_EQ(&feedback.ScaledObject(), &scaled) << c.withTarget;
        feedback.ScaleTo({2, 2, 2});
        Run(0.2f);
        EXPECT_EQ(Scale(scaled), (engine::Vector3{2, 2, 2})) << c.withTarget;
    }
}

TEST_F(WidgetsTest, UpgradeLabelsGreyOutWhileTheirButtonIsDisabled) {
    engine::GameObject& button = Income();
    engine::Text* title = button.FindChild("Title")->GetComponent<engine::Text>();
    engine::Text* cost = button.FindChild("Cost")->GetComponent<engine::Text>();
    // The colours from before the disable, which enabling the button must bring back.
    engine::Color titleColor = title->color(), costColor = cost->color();
    UIDisabledColor* titleState = title->gameObject().GetComponent<UIDisabledColor>();
    // Stops the test here if the component is absent, since it is dereferenced below.
    ASSERT_NE(titleState, nullptr);

    button.GetComponent<engine::Button>()->SetInteractable(false);
    EXPECT_EQ(title->color(), titleState->disabledColor);
    EXPECT_EQ(cost->color(), cost->gameObject().GetComponent<UIDisabledColor>()->disabledColor);
    button.GetComponent<engine::Button>()->SetInteractable(true);
    EXPECT_EQ(title->color(), titleColor);
    EXPECT_EQ(cost->color(), costColor);

    // The colour is read when the disable happens.
    titleState->disabledColor = engine::Color::Red();
    // Called directly, without touching the button, so the new colour can only come from reading
    // the field during this call.
    titleState->SetState(false);
    EXPECT_EQ(title->color(), engine::Color::Red());
}

// Based on the plain fixture because the safe area has to be set before the game starts, and
// WidgetsTest starts it in SetUp().
class SafeAreaTest : public test::UiFixture {};

TEST_F(SafeAreaTest, LayersFitTheSafeArea) {
    struct Case {
        engine::Rect area;
        // Expected anchors as fractions of the 540 x 960 screen. In the second case the area
        // begins at 48 / 960 = 0.05 and ends at (48 + 852) / 960 = 0.9375.
        engine::Vector2 min, max;
    } cases[] = {
        {{0, 0, 540, 960}, {0, 0}, {1, 1}},
        {{0, 48, 540, 852}, {0, 0.05f}, {1, 0.9375f}},
    };
    for (const Case& c : cases) {
        // Set before Start(), and the anchors are checked without stepping a frame, so the fitting
        // has to happen during start-up. SetUp() resets the screen for the next test.
        engine::Screen::SetSafeArea(c.area);
        Start(true);
        engine::RectTransform* overlay = ui->overlay->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(overlay->anchorMin, c.min);
        EXPECT_EQ(overlay->anchorMax, c.max);
        EXPECT_EQ(overlay->ScreenRect(), c.area) << "its content lies inside the safe area";
        // The canvas's parent is the game manager's object, so this removes the whole game at once
        // and the next case can build another.
        world.DestroyImmediate(*canvas->Parent());
    }
}

}  // namespace
}  // namespace game
