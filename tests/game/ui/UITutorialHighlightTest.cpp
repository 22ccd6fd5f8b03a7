/*
 * Tests the tutorial highlight: a darkened screen with a cut-out around a target, plus an optional
 * hand and hint text. Each test first sets the tutorial flag, then calls Highlight(), which starts
 * the game on first use, and then drives ShowUI(), Hide() or the hand routine. Results are read
 * from the child objects' scale, position, colour and sprite after set times. Whether touches get
 * through is checked by injecting a finger and asking it whether it is over the UI.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestFixture.h"
#include "engine/input/FingerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/ui/UITutorialHighlight.h"

namespace game::test {
namespace {

class UITutorialHighlightTest : public UiFixture {
protected:
    // Starts the game lazily so that a test can set the tutorial flag beforehand; starting in
    // SetUp() would be too early for that. Later calls only look the component up again, which
    // also works while its object is inactive.
    UITutorialHighlight& Highlight() {
        if (!started_) {
            Start(true);
            world.Step(Frame);
            started_ = true;
        }
        return *Find("TutorialHighlight").GetComponent<UITutorialHighlight>();
    }
    engine::GameObject& Unmask() { return Find("TutorialHighlight/Unmask"); }
    engine::GameObject& Hand() { return Find("TutorialHighlight/Hand"); }
    engine::Text& Hint() { return *Find("TutorialHighlight/HintText").GetComponent<engine::Text>(); }
    float UnmaskScale() { return Unmask().transform().LocalScale().x; }

    // Whether a finger that goes down at `p` is over the screen UI, as the game sees it.
    bool FingerOverUi(engine::Vector2 p) {
        auto& input = world.Service<engine::FingerInput>();
        struct Probe {
            // Stays false unless the down event reports that the finger is over the UI.
            bool over = false;
            void Down(engine::Finger& f) { over = f.IsOverGui(); }
        } probe;
        input.OnFingerDown.Add(&probe, &Probe::Down);
        // A frame runs after the down and another after the up, so each call moves game time on by
        // 20 ms.
        input.InjectDown(7, p);
        world.Step(Frame);
        input.InjectUp(7, p);
        world.Step(Frame);
        // The probe is a local that the event refers to by address, so it has to be removed before
        // the function returns.
        input.OnFingerDown.Remove(&probe, &Probe::Down);
        return probe.over;
    }

private:
    bool started_ = false;
};

// Lies well away from kCentre, so a cut-out of scale 1 around the target leaves the middle of the
// screen dark.
const engine::Vector3 kTarget{120, 760, 0};
const engine::Vector2 kCentre{270, 480};

TEST_F(UITutorialHighlightTest, TheHintFadesInOnceTheCutOutHasGrownAndAPlainShowPutsTheCircleBack) {
    DataManager::SetIsTutorial(true);
    UITutorialHighlight& highlight = Highlight();
    engine::Image& unmaskImage = *Unmask().GetComponent<engine::Image>();
    // A copy, because ShowUI() replaces the image's sprite and the original is needed for the
    // later comparison.
    const engine::Sprite circle = unmaskImage.sprite();
    engine::Sprite ring("ring", circle.atlas);

    highlight.ShowUI(kTarget, ring, "Tap the shop", 1.5f);
    EXPECT_EQ(unmaskImage.sprite(), ring);
    EXPECT_FALSE(Hand().ActiveSelf());
    ASSERT_TRUE(Hint().gameObject().ActiveSelf());
    EXPECT_EQ(Hint().text(), "Tap the shop");
    // The hint keeps the target's x and sits 256 below it: 760 - 256 = 504.
    EXPECT_EQ(Hint().transform().Position(), (engine::Vector3{120, 504, 0}));
    Run(0.5f);
    EXPECT_FLOAT_EQ(Hint().color().a, 0.0f) << "invisible while the cut-out grows";
    EXPECT_FLOAT_EQ(UnmaskScale(), 1.5f);
    Run(0.2f);
    EXPECT_EQ(Hint().color(), engine::Color::White()) << "fully visible 0.7 s after the call";

    highlight.ShowUI(kTarget, 1.0f, false);
    EXPECT_EQ(unmaskImage.sprite(), circle);
    EXPECT_FALSE(Hint().gameObject().ActiveSelf());
    EXPECT_FALSE(Hand().ActiveSelf()) << "no hand asked for";
    EXPECT_EQ(Hand().transform().Position(), kTarget) << "but it is moved to the target";
}

TEST_F(UITutorialHighlightTest, HideOpensTheMaskAwayAndASoonerShowKeepsTheHighlightOn) {
    DataManager::SetIsTutorial(true);
    UITutorialHighlight& highlight = Highlight();
    highlight.ShowUI(kTarget, 1.0f, true);
    Run(0.5f);

    highlight.Hide(true);
    EXPECT_FALSE(Hand().ActiveSelf());
    // Stops part-way through the hide, which takes 0.5 s; the 1 s run after the new show goes past
    // the moment at which it would have switched the object off.
    Run(0.3f);
    highlight.ShowUI(kTarget, 1.0f, true);
    Run(1.0f);
    EXPECT_TRUE(highlight.gameObject().ActiveSelf()) << "the show killed the hide before it switched off";
    EXPECT_FLOAT_EQ(UnmaskScale(), 1.0f);

    // With false the mask still opens to scale 30 around the screen centre, but the object stays
    // active. With true it is switched off at the end, as the last check shows.
    highlight.Hide(false);
    Run(0.5f);
    EXPECT_TRUE(highlight.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(UnmaskScale(), 30.0f);
    EXPECT_EQ(Unmask().transform().Position(), (engine::Vector3{270, 480, 0}));
    highlight.ShowUI(kTarget, 2.0f, true);
    // Half of the 0.5 s animation, so the scale must lie strictly between the old 30 and the new
    // 2.
    Run(0.25f);
    EXPECT_GT(UnmaskScale(), 2.0f) << "shrinks from 30";
    EXPECT_LT(UnmaskScale(), 30.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(UnmaskScale(), 2.0f);

    highlight.Hide(true);
    Run(0.5f);
    EXPECT_FALSE(highlight.gameObject().ActiveSelf());
}

TEST_F(UITutorialHighlightTest, TheDarkeningStopsFingersOnlyWhileShown) {
    DataManager::SetIsTutorial(true);
    UITutorialHighlight& highlight = Highlight();
    EXPECT_TRUE(highlight.gameObject().ActiveSelf());
    EXPECT_FALSE(FingerOverUi(kCentre)) << "before any show a finger reaches the world";

    highlight.ShowUI(kTarget, 1.0f, true);
    Run(0.5f);
    EXPECT_TRUE(FingerOverUi(kCentre)) << "the dark part stops it";
    EXPECT_FALSE(FingerOverUi({kTarget.x, kTarget.y})) << "the cut-out lets it through";

    highlight.Hide(false);
    // Checked without running the animation first: touches are released at the call, not once the
    // mask has opened.
    EXPECT_FALSE(FingerOverUi(kCentre)) << "from the moment it hides";
    Run(0.5f);
    EXPECT_FALSE(FingerOverUi(kCentre));
}

TEST_F(UITutorialHighlightTest, WithTheTutorialDoneItIsOffFromTheStart) {
    // Must come before Highlight(), whose first call starts the game with this flag.
    DataManager::SetIsTutorial(false);
    UITutorialHighlight& highlight = Highlight();
    EXPECT_FALSE(highlight.gameObject().ActiveSelf());
    EXPECT_FALSE(FingerOverUi(kCentre));
}

TEST_F(UITutorialHighlightTest, TheHandDemonstratesTheMovementEvery2Point4Seconds) {
    DataManager::SetIsTutorial(true);
    UITutorialHighlight& highlight = Highlight();
    const engine::Vector3 from{100, 200, 0}, to{400, 600, 0};
    // The checks fall at 0.2, 0.4, 1.9, 2.4 and 2.6 s: waiting at the start, pressed, arrived,
    // faded out, and 0.2 s into the second cycle, the same phase as the first check.
    highlight.StartRoutine(highlight.TutorialRoutineUI(from, to));
    auto& image = *Hand().GetComponent<engine::Image>();
    Run(0.2f);
    EXPECT_EQ(Hand().transform().Position(), from);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Hand().transform().LocalScale().x, 0.75f) << "pressed";
    EXPECT_EQ(image.color(), engine::Color::White());
    Run(1.5f);
    EXPECT_EQ(Hand().transform().Position(), to);
    Run(0.5f);
    EXPECT_FLOAT_EQ(image.color().a, 0.0f) << "lifted and faded";
    EXPECT_FLOAT_EQ(Hand().transform().LocalScale().x, 1.0f);
    Run(0.2f);
    EXPECT_EQ(Hand().transform().Position(), from) << "the next cycle starts at 2.4 s";
}

}  // namespace
}  // namespace game::test
