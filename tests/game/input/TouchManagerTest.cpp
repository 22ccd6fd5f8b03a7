/*
 * Checks that the touch manager turns finger input into begin, delta, screen and end actions for
 * one finger at a time. A recorder subscribed to the four actions writes them as text lines, so a
 * test compares both their values and their order. Most tests inject fingers into the input
 * service and step the world, while those about the UI call the handlers directly with hand-made
 * fingers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "game/input/TouchManager.h"

using engine::Vector2;
using game::TouchManager;

namespace {

// Writes every touch action as one line, in the order they arrive.
struct Recorder {
    std::vector<std::string> lines;
    // Coordinates are cut to whole numbers so that a line can be compared as exact text; the tests
    // use whole positions.
    void Add(const char* what, Vector2 v) {
        lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v.x)) + "," +
                        std::to_string(static_cast<int>(v.y)));
    }
    void Begin(Vector2 v) { Add("begin", v); }
    void Delta(Vector2 v) { Add("delta", v); }
    void Screen(Vector2 v) { Add("screen", v); }
    void End(Vector2 v) { Add("end", v); }
};

struct TouchManagerFixture : ::testing::Test {
    engine::World world;
    // These references are initialized from world, so world must stay declared above them.
    engine::FingerInput& fingers = world.Service<engine::FingerInput>();
    TouchManager& touch = world.CreateGameObject("TouchManager").AddComponent<TouchManager>();
    Recorder rec;

    TouchManagerFixture() {
        touch.OnTouchBegin.Add(&rec, &Recorder::Begin);
        touch.OnTouchMoveDelta.Add(&rec, &Recorder::Delta);
        touch.OnTouchMoveScreen.Add(&rec, &Recorder::Screen);
        touch.OnTouchEnd.Add(&rec, &Recorder::End);
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // Empties the record as it returns it, so each comparison sees only what arrived since the
    // last call.
    std::vector<std::string> Take() { return std::exchange(rec.lines, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TouchManagerFixture, FollowsOneFingerFromDownToUp) {
    EXPECT_EQ(touch.Initialize(), &touch);
    fingers.InjectDown(0, {100, 200});
    Frame();
    EXPECT_TRUE(TouchManager::IsTouching());
    EXPECT_EQ(Take(), (Lines{"begin 100,200", "delta 0,0", "screen 100,200"}));

    fingers.InjectMove(0, {130, 260});
    Frame();
    EXPECT_EQ(Take(), (Lines{"delta 30,60", "screen 130,260"}));
    Frame();  // a finger held still still reports every update
    EXPECT_EQ(Take(), (Lines{"delta 0,0", "screen 130,260"}));

    fingers.InjectUp(0, {140, 270});
    Frame();
    EXPECT_FALSE(TouchManager::IsTouching());
    // The frame of the lift still reports movement first, from 130,260 to 140,270, and ends last.
    EXPECT_EQ(Take(), (Lines{"delta 10,10", "screen 140,270", "end 140,270"}));
}

TEST_F(TouchManagerFixture, IgnoresASecondFingerWhileTheFirstIsDown) {
    fingers.InjectDown(0, {100, 100});
    Frame();
    Take();
    fingers.InjectDown(1, {400, 400});
    fingers.InjectMove(1, {420, 420});
    Frame();
    EXPECT_EQ(Take(), (Lines{"delta 0,0", "screen 100,100"}));
    fingers.InjectUp(1, {420, 420});
    Frame();
    EXPECT_TRUE(TouchManager::IsTouching());
    EXPECT_EQ(Take(), (Lines{"delta 0,0", "screen 100,100"}));

    fingers.InjectUp(0, {100, 100});
    Frame();
    fingers.InjectDown(1, {50, 60});
    Frame();
    // Covers two frames: the first three lines belong to finger 0 being lifted, the rest to finger
    // 1, which is followed only once it goes down anew.
    EXPECT_EQ(Take(), (Lines{"delta 0,0", "screen 100,100", "end 100,100", "begin 50,60", "delta 0,0",
                             "screen 50,60"}));
}

TEST_F(TouchManagerFixture, FingersOverTheUiAreIgnoredUnlessAsked) {
    // The last argument marks the finger as being over the UI.
    engine::Finger overButton(3, {10, 10}, true);
    touch.OnFingerDown(overButton);
    touch.OnFingerUpdate(overButton);
    touch.OnFingerUp(overButton);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(TouchManager::IsTouching());

    touch.ignoreUITouches = false;
    touch.OnFingerDown(overButton);
    touch.OnFingerUp(overButton);
    EXPECT_EQ(Take(), (Lines{"begin 10,10", "end 10,10"}));
}

TEST_F(TouchManagerFixture, AFingerLiftedOverTheUiEndsNothingButIsLetGo) {
    engine::Finger wentDown(0, {100, 100}, false);
    touch.OnFingerDown(wentDown);
    engine::Finger liftedOverButton(0, {10, 10}, true);
    touch.OnFingerUpdate(liftedOverButton);
    touch.OnFingerUp(liftedOverButton);
    // Both the update and the lift over the UI are silent, yet the finger must be released, or the
    // manager would wait for it forever and ignore later ones.
    EXPECT_EQ(Take(), (Lines{"begin 100,100"}));
    EXPECT_FALSE(TouchManager::IsTouching());

    // The next finger is followed again.
    fingers.InjectDown(1, {200, 300});
    Frame();
    EXPECT_EQ(Take(), (Lines{"begin 200,300", "delta 0,0", "screen 200,300"}));
}

TEST_F(TouchManagerFixture, HearsNothingWhileDisabledAndLetsItsFingerGo) {
    fingers.InjectDown(0, {100, 100});
    Frame();
    Take();
    touch.SetEnabled(false);
    // The finger is dropped on disabling itself, before another frame runs.
    EXPECT_FALSE(TouchManager::IsTouching());
    fingers.InjectUp(0, {100, 100});
    fingers.InjectDown(1, {5, 5});
    Frame();
    EXPECT_TRUE(Take().empty());

    touch.SetEnabled(true);
    // Finger 1 went down while the manager was disabled, so its lift has nothing to end and leaves
    // no line; only finger 2 is reported.
    fingers.InjectUp(1, {5, 5});
    fingers.InjectDown(2, {7, 8});
    Frame();
    EXPECT_EQ(Take(), (Lines{"begin 7,8", "delta 0,0", "screen 7,8"}));
}
