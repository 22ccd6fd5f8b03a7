/*
 * Drives FingerInput with injected touches and checks the actions it raises, its answers about the
 * UI and its movement scaled to the screen height. Injected touches are played out by world.Step,
 * so the tests inject first, then step, then read what the Recorder noted. The fixture attaches
 * one Recorder to the down, update and up events. Screen size and the click count live outside the
 * fixture, so SetUp resets both before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Writes down every finger action in the order it came.
struct Recorder {
    std::vector<std::string> log;
    // Kept to compare identities only. A record may be gone once its finger is up, so these
    // pointers must not be read through later.
    std::vector<Finger*> seen;
    bool lastOverGui = false;
    bool lastStartedOverGui = false;
    Vector2 lastScaledDelta;

    void Down(Finger& f) { Note("down", f); }
    void Update(Finger& f) {
        Note("update", f);
        // Taken on updates only, so after an up it still holds the value from the last update.
        lastScaledDelta = f.ScaledDelta();
    }
    void Up(Finger& f) { Note("up", f); }
    void Note(const char* what, Finger& f) {
        log.push_back(std::string(what) + " " + std::to_string(f.Index()));
        seen.push_back(&f);
        lastOverGui = f.IsOverGui();
        lastStartedOverGui = f.StartedOverGui();
    }
};

int clicks = 0;
// The listener is a plain function with no object to count in, which is why the counter is a
// global that SetUp sets back to zero.
void CountClick() {
    ++clicks;
}

class FingerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        clicks = 0;
        input = &world.Service<FingerInput>();
        input->OnFingerDown.Add(&recorder, &Recorder::Down);
        input->OnFingerUpdate.Add(&recorder, &Recorder::Update);
        input->OnFingerUp.Add(&recorder, &Recorder::Up);
    }
    void TearDown() override { Screen::Reset(); }

    // A 200 x 100 button in the middle of the 540 x 960 screen: x 170 to 370, y 430 to 530.
    Button& MakeButton() {
        GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& go = world.CreateGameObject("Button", &canvas);
        auto& rect = go.AddComponent<RectTransform>();
        rect.sizeDelta = {200, 100};
        rect.Resolve();
        go.AddComponent<Image>();
        auto& button = go.AddComponent<Button>();
        button.onClick.listeners.Add(&CountClick);
        return button;
    }

    World world;
    FingerInput* input = nullptr;
    Recorder recorder;
};

TEST_F(FingerInputTest, FingerPressedAndReleasedOverButtonClicksItOnceAndIsOverTheUi) {
    MakeButton();
    input->InjectDown(0, {270, 480});
    world.Step(0.016f);
    EXPECT_TRUE(recorder.lastOverGui);
    EXPECT_TRUE(recorder.lastStartedOverGui);
    // Move and release fall in one frame, both inside the button: 280 is within 170 to 370 and 490
    // within 430 to 530. The second step after them would reveal a click raised twice.
    input->InjectMove(0, {280, 490});
    input->InjectUp(0, {280, 490});
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(recorder.lastOverGui);
}

TEST_F(FingerInputTest, FingerDraggedOffButtonBeforeReleaseDoesNotClick) {
    MakeButton();
    input->InjectDown(0, {270, 480});
    world.Step(0.016f);
    // 700 is past the button's upper limit of 530, so IsOverGui turns false while StartedOverGui
    // keeps the answer from the down.
    input->InjectMove(0, {270, 700});
    world.Step(0.016f);
    EXPECT_FALSE(recorder.lastOverGui);
    EXPECT_TRUE(recorder.lastStartedOverGui);
    input->InjectUp(0, {270, 700});
    world.Step(0.016f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(FingerInputTest, FingerOutsideTheUiIsNotOverIt) {
    MakeButton();
    input->InjectDown(3, {20, 20});
    world.Step(0.016f);
    EXPECT_FALSE(recorder.lastOverGui);
    EXPECT_FALSE(recorder.lastStartedOverGui);
}

TEST_F(FingerInputTest, ActionsComeDownUpdateUpWithOneRecordPerFinger) {
    input->InjectDown(0, {10, 10});
    world.Step(0.016f);
    world.Step(0.016f);  // held still: still updated
    input->InjectDown(1, {50, 50});
    input->InjectUp(1, {60, 50});  // down and up within one frame
    input->InjectMove(7, {1, 1});  // never went down: dropped
    world.Step(0.016f);
    input->InjectUp(0, {10, 20});
    world.Step(0.016f);
    world.Step(0.016f);
    // Within a frame the downs come first, then the updates, then the ups, across all fingers. The
    // third step therefore gives down 1, update 0, update 1, up 1: even a finger lifted in its
    // first frame gets an update. The step after the last up adds no entry.
    std::vector<std::string> expected = {"down 0",   "update 0", "update 0", "down 1", "update 0",
                                         "update 1", "up 1",     "update 0", "up 0"};
    EXPECT_EQ(recorder.log, expected);
    EXPECT_TRUE(input->Fingers().empty());
    // Finger 0 is one record from its down to its up.
    EXPECT_EQ(recorder.seen.front(), recorder.seen.back());
}

TEST_F(FingerInputTest, ScaledDeltaIsMovementOnA960PixelTallScreen) {
    // The factor is 960 / height: 96 * 960 / 1920 = 48, and -24 * 960 / 480 = -48 with its sign
    // kept.
    struct Case {
        int height;
        float moved;
        float scaled;
    } cases[] = {{960, 48, 48}, {1920, 96, 48}, {480, -24, -48}};
    for (const Case& c : cases) {
        Screen::SetSize(c.height / 2, c.height);
        input->InjectDown(0, {10, 100});
        world.Step(0.016f);
        input->InjectMove(0, {10, 100 + c.moved});
        world.Step(0.016f);
        EXPECT_FLOAT_EQ(recorder.lastScaledDelta.y, c.scaled) << "screen height " << c.height;
        world.Step(0.016f);
        EXPECT_FLOAT_EQ(recorder.lastScaledDelta.y, 0) << "no movement since the last update";
        // Lifting the finger ends its record, so the next case starts a new touch under its own
        // screen size.
        input->InjectUp(0, {10, 100 + c.moved});
        world.Step(0.016f);
    }
}

}  // namespace
}  // namespace engine
