/*
 * Checks the game's static helpers for number and text formatting, list picks and shuffles, vector
 * and rect maths, timed actions and weight ramps against fixed expected values. Cases with
 * randomness seed the shared engine::Random first, so a run repeats its draws, and some reseed to
 * compare two calls from the same state. Cases about time build a World of their own, put a
 * Behaviour in it to carry the routines and advance it with World::Step, so delays are counted in
 * simulated frames and not in real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/ConversionExtensions.h"
#include "game/core/FloatExtensions.h"
#include "game/core/IntegerExtensions.h"
#include "game/core/ListExtensions.h"
#include "game/core/MyExtensions.h"
#include "game/core/RectExtensions.h"
#include "game/core/StringExtensions.h"
#include "game/core/TransformExtensions.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// The timed cases count in this frame length: 15 steps make 0.25 s and 30 steps make 0.5 s.
constexpr float kStep = 1.0f / 60;

// Adds nothing to Behaviour. The timed helpers need a component to run their routines on, and
// GetComponentOrThrow needs a type to find.
class Host : public engine::Behaviour {};

// Rotated vectors pass through sine and cosine, so they may miss the round numbers by a few float
// steps and are compared with a tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

// Both forms cut instead of rounding up, the one named Rounded too: 1999 gives 1.9K and 1K, and
// 999999 stays 999.9K where rounding would reach 1000.0K. Below 1000 in size the number is printed
// plainly. Negative values are cut towards zero, so -1500 gives -1.5K and -1K.
TEST(IntegerExtensions, LargeIntToStringCutsToOneDecimal) {
    struct Case {
        int value;
        const char* text;
        const char* rounded;
    };
    // INT_MIN has no positive counterpart in an int, so a helper that negated the value before
    // dividing would overflow on the last row.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {-999, "-999", "-999"},
        {1000, "1.0K", "1K"},
        {1999, "1.9K", "1K"},
        {12345, "12.3K", "12K"},
        {999999, "999.9K", "999K"},
        {-1500, "-1.5K", "-1K"},
        {1000000, "1.0M", "1M"},
        {123456789, "123.4M", "123M"},
        {1000000000, "1.0B", "1B"},
        {INT_MAX, "2.1B", "2B"},
        {INT_MIN, "-2.1B", "-2B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerExtensions::LargeIntToString(c.value), c.text) << c.value;
        EXPECT_EQ(IntegerExtensions::LargeIntToStringRounded(c.value), c.rounded) << c.value;
    }
}

// The teens go before the last digit: 11, 12, 13, 111 and 112 take th although they end in 1, 2 or
// 3, while 21 takes st. A negative number follows its size, so -3 gives -3rd.
TEST(StringExtensions, OrdinalSuffixFollowsTheLastDigits) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"},   {12, "12th"},   {13, "13th"}, {21, "21st"},
                                                 {111, "111th"}, {112, "112th"}, {0, "0th"},   {-3, "-3rd"}};
    for (const auto& [num, text] : cases) EXPECT_EQ(StringExtensions::GetOrdinalSuffix(num), text);
}

// The dotless ı is a letter of its own with no mark to strip, so it needs a replacement besides
// the dropping of marks. ß, æ and the Japanese characters pass through unchanged: nothing is
// transliterated.
TEST(StringExtensions, RemoveDiacriticsDropsMarksAndDotlessI) {
    const std::pair<const char*, const char*> cases[] = {
        {"çğıöşü Ä é", "cgiosu A e"},
        {"ÇĞİÖŞÜ", "CGIOSU"},  // the dotted capital I loses its dot too
        {"İstanbul Ñandú", "Istanbul Nandu"},
        {"plain ascii 123", "plain ascii 123"},
        {"", ""},
        {"日本 ß æ", "日本 ß æ"},  // no marks to drop
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringExtensions::RemoveDiacritics(in), out) << in;
}

TEST(ListExtensions, RandomItemAndLastItem) {
    engine::Random::InitState(7);
    const std::vector<int> list{10, 20, 30};
    std::vector<int> seen;
    // With 200 draws among three items, a fair pick misses a given one with a chance below 1e-35.
    // An item not seen therefore points to a draw range that stops short.
    for (int i = 0; i < 200; ++i) seen.push_back(ListExtensions::RandomItem(list));
    for (int v : list) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;
    EXPECT_EQ(ListExtensions::LastItem(list), 30);

    const std::vector<int> empty;
    // The inner catch checks that the message names the helper, then rethrows, so that
    // EXPECT_THROW still sees the exception and can check its type.
    EXPECT_THROW(
        {
            try {
                ListExtensions::RandomItem(empty);
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find("RandomItem"), std::string::npos);
                throw;
            }
        },
        std::out_of_range);
    EXPECT_THROW(ListExtensions::LastItem(empty), std::out_of_range);
}

// Drawing among the accepted elements in place takes the same one draw, and so the same
// element, as drawing from a list of just those.
TEST(ListExtensions, RandomItemWhereDrawsAsRandomItemOfTheAcceptedOnes) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto odd = [](int v) { return v % 2 == 1; };
    const std::vector<int> odds{1, 3, 5, 7, 9};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const int expected = ListExtensions::RandomItem(odds);
        // The value drawn right after each call is kept as well. It shows whether both calls left
        // the generator at the same point, not just whether they picked the same element.
        const int next = engine::Random::Range(0, 1000);
        engine::Random::InitState(seed);
        // The result is a pointer into the list, so that null can say that nothing was accepted;
        // RandomItem throws when it has nothing to pick from.
        const int* drawn = ListExtensions::RandomItemWhere(list, odd);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(*drawn, expected) << "seed " << seed;
        EXPECT_EQ(engine::Random::Range(0, 1000), next) << "one draw, seed " << seed;
    }
    // Peeks at the first value of this seed and seeds again, so that the draw after the call below
    // shows whether the generator was touched.
    engine::Random::InitState(3);
    const int before = engine::Random::Range(0, 1000);
    engine::Random::InitState(3);
    EXPECT_EQ(ListExtensions::RandomItemWhere(list, [](int v) { return v > 100; }), nullptr);
    EXPECT_EQ(engine::Random::Range(0, 1000), before) << "nothing accepted: no draw";
}

// The returned order maps new places to old ones: order[p] is the original index of the element
// now at p. If it began 3, 0, the shuffled names would begin d, a.
TEST(ListExtensions, ShuffleIntReturnsThePermutationThatReplaysOnAnotherList) {
    engine::Random::InitState(42);
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h"};
    const std::vector<std::string> original = names;
    const std::vector<int> order = ListExtensions::ShuffleInt(names);

    // Sorted, the order must read 0 to 7, which means that each index occurs once and no element
    // was lost or doubled.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(names.size());
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    // A shuffle may by chance return the original order. The fixed seed keeps this check from
    // failing now and then.
    EXPECT_NE(names, original);
    for (size_t p = 0; p < names.size(); ++p) EXPECT_EQ(names[p], original[static_cast<size_t>(order[p])]);

    // Here each number equals its own index, so replaying the order must turn the list into the
    // order itself: place p receives the number order[p].
    std::vector<int> numbers{0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::ShuffleWithGivenArray(numbers, order);
    EXPECT_EQ(numbers, order);

    // An order can fail to fit in two ways: eight indices for two elements, or the right length
    // with index 2 where the last valid one is 1. Either throws and must leave the list as it was,
    // which the last check compares.
    std::vector<int> shortList{1, 2};
    EXPECT_THROW(ListExtensions::ShuffleWithGivenArray(shortList, order), std::out_of_range);
    EXPECT_THROW(ListExtensions::ShuffleWithGivenArray(shortList, {0, 2}), std::out_of_range);
    EXPECT_EQ(shortList, (std::vector<int>{1, 2}));
}

TEST(ListExtensions, ShuffleCopiesAndLeavesTheInputAlone) {
    engine::Random::InitState(3);
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The input is already ascending, so sorting the shuffled copy must give the input back. That
    // proves both that the copy holds the same elements and that the shuffle did not lose one.
    std::vector<int> shuffled = ListExtensions::Shuffle(list);
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(ConversionExtensions, VectorHelpers) {
    // A positive angle in degrees turns x towards y: (1, 0) by 90 gives (0, 1). X_Z then puts the
    // 2D y into z, which makes (0, 0, 1).
    ExpectNear(ConversionExtensions::X_Z(ConversionExtensions::Rotate(Vector2{1, 0}, 90), 0), {0, 0, 1});
    const Vector2 r = ConversionExtensions::Rotate(Vector2{2, 1}, -180);
    EXPECT_NEAR(r.x, -2, 1e-5f);
    EXPECT_NEAR(r.y, -1, 1e-5f);
    // The 3D form turns in the ground plane in the same sense, x towards z, and keeps the height
    // of 5.
    ExpectNear(ConversionExtensions::Rotate(Vector3{1, 5, 0}, 90), {0, 5, 1});
    // The expected value is the cross product of the second argument with the first: (0, 1, 0) x
    // (0, 1, 1) = (1, 0, 0). The order matters, since swapping the two flips the sign.
    ExpectNear(ConversionExtensions::Right(Vector3{0, 1, 1}, Vector3{0, 1, 0}), {1, 0, 0});

    const Vector2 xz = ConversionExtensions::XZ({1, 2, 3});
    EXPECT_EQ(xz.x, 1);
    EXPECT_EQ(xz.y, 3);
    EXPECT_EQ(ConversionExtensions::Y0({1, 2, 3}), (Vector3{1, 0, 3}));

    EXPECT_TRUE(ConversionExtensions::DistanceCheck({0, 0, 0}, {0, 2.9f, 0}, 3));
    EXPECT_FALSE(ConversionExtensions::DistanceCheck({0, 0, 0}, {0, 0, 3}, 3));  // strictly closer
}

TEST(ConversionExtensions, ScreenPointsMapIntoACameraCanvas) {
    // The screen is shared by the whole process, so it is reset in case an earlier test left it
    // changed.
    engine::Screen::Reset();
    engine::World world;
    auto& canvas = world.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    const Vector2 size = canvas.RectSize();
    const Vector3 center = ConversionExtensions::CenterOfScreen();
    EXPECT_EQ(center, (Vector3{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f, 0}));

    // Canvas positions are measured from the canvas middle. The middle of the screen maps to (0,
    // 0) and screen point (0, 0) to minus half the canvas size on both axes.
    const Vector2 mid = ConversionExtensions::ScreenToCanvasPosition({center.x, center.y}, canvas);
    EXPECT_EQ(mid.x, 0);
    EXPECT_EQ(mid.y, 0);
    const Vector2 corner = ConversionExtensions::ScreenToCanvasPosition({0, 0}, canvas);
    EXPECT_FLOAT_EQ(corner.x, -0.5f * size.x);
    EXPECT_FLOAT_EQ(corner.y, -0.5f * size.y);

    // The capture must exist before the failing call. That call returns (0, 0), which is also the
    // answer for the middle of the screen, so the logged error is what marks the failure.
    engine::ScopedLogCapture log;
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    const Vector2 none = ConversionExtensions::ScreenToCanvasPosition({10, 10}, canvas);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(log->Texts(engine::LogType::Error),
              std::vector<std::string>{
                  "RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!"});
}

TEST(FloatExtensions, ComparisonsUseTheSmallestFloatAsTolerance) {
    // The nearest float above 1, about 1.2e-7 away. Even this smallest step must count as a
    // difference, so the comparisons forgive no rounding error at this size.
    const float next = std::nextafter(1.0f, 2.0f);
    EXPECT_TRUE(FloatExtensions::EqualTo(1.0f, 1.0f));
    EXPECT_FALSE(FloatExtensions::EqualTo(1.0f, next));
    EXPECT_TRUE(FloatExtensions::GreaterThan(next, 1.0f));
    EXPECT_FALSE(FloatExtensions::GreaterThan(1.0f, 1.0f));
    EXPECT_TRUE(FloatExtensions::LessThan(1.0f, 1.0f));  // equal counts as less
    EXPECT_TRUE(FloatExtensions::LessThan(1.0f, next));
    EXPECT_FALSE(FloatExtensions::LessThan(next, 1.0f));
}

TEST(RectAndTransformExtensions, RandomPointStaysInsideAndLookingAtUsesTheAngle) {
    engine::Random::InitState(11);
    const engine::Rect rect{-2, 3, 4, 1};
    for (int i = 0; i < 100; ++i) {
        // The limits are inclusive on all four sides: a point on the edge still counts as inside.
        const Vector2 p = RectExtensions::GetRandomPointInRect(rect);
        EXPECT_GE(p.x, rect.xMin());
        EXPECT_LE(p.x, rect.xMax());
        EXPECT_GE(p.y, rect.yMin());
        EXPECT_LE(p.y, rect.yMax());
    }

    engine::World world;
    engine::Transform& t = world.CreateGameObject("Eye").transform();
    t.SetPosition({1, 0, 1});
    EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(t, {1, 0, 5}, 1));
    // Seen from (1, 0, 1) this target lies in direction (1, 0, 1), 45 degrees off the forward axis
    // z. It passes with 46 and fails with 44, so the angle is the limit to one side and not the
    // full width of the view.
    EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(t, {2, 0, 2}, 46));
    EXPECT_FALSE(TransformExtensions::IsTransformLookingAt(t, {2, 0, 2}, 44));
    // There is no direction to measure here, and the helper answers true however small the angle.
    EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(t, {1, 0, 1}, 0.5f));  // standing on it
    // A yaw of 90 degrees turns forward from z to x, where the next target lies.
    t.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(t, {5, 0, 1}, 1));
}

TEST(MyExtensions, InvokeRunsOnceAfterItsTime) {
    // Declared before the world and so destroyed after it, because the action held by the host's
    // routine refers to it.
    int runs = 0;
    engine::World world;
    Host& host = world.CreateGameObject("Host").AddComponent<Host>();
    MyExtensions::Invoke(
        host, [&runs] { ++runs; }, 0.5f);
    MyExtensions::Invoke(host, nullptr, 0.1f);  // an empty action is skipped
    // The delay of 0.5 s is 30 frames. After 29 the action is not due, the next step runs it, and
    // 60 more show that it does not come back. The empty action falls due within the first 29
    // steps.
    for (int i = 0; i < 29; ++i) world.Step(kStep);
    EXPECT_EQ(runs, 0);
    world.Step(kStep);
    EXPECT_EQ(runs, 1);
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_EQ(runs, 1);
}

TEST(MyExtensions, InvokeRepeatingRunsCountPlusOneTimesWhileEnabled) {
    std::vector<uint64_t> frames;
    engine::World world;
    Host& host = world.CreateGameObject("Host").AddComponent<Host>();
    MyExtensions::InvokeRepeating(
        host, [&] { frames.push_back(world.FrameCount()); }, 0.25f, 2);
    // An interval of 0.25 s is 15 frames. A count of 2 means the first run plus two repeats, at
    // frames 15, 30 and 45, although 120 frames would have room for eight.
    for (int i = 0; i < 120; ++i) world.Step(kStep);
    EXPECT_EQ(frames, (std::vector<uint64_t>{15, 30, 45}));

    frames.clear();
    MyExtensions::InvokeRepeating(
        host, [&] { frames.push_back(world.FrameCount()); }, 0.25f, -1);
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_EQ(frames.size(), 4u);  // a negative count keeps going
    // Disabling the host stops the endless repeat: a further 60 frames would otherwise have
    // brought four more runs.
    host.SetEnabled(false);
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_EQ(frames.size(), 4u);
}

TEST(MyExtensions, BlendShapeRoutineEndsExactlyOnTargetWhateverTheFrameTimes) {
    // The frame times in steps are used in turn and start over when they run out. The cases cover
    // a rising weight with uneven frames, a target that float rounding would miss, and a falling
    // weight.
    struct Case {
        float start;
        float target;
        std::vector<float> steps;
    };
    // 0.3 + 1 * (1.85 - 0.3) rounds to 1.8499999 in floats: the last step must not compute it.
    const Case cases[] = {
        {0.0f, 100.0f, {0.07f, 0.013f, 0.2f, 0.05f, 0.3f}},
        {0.3f, 1.85f, {kStep}},
        {80.0f, 20.0f, {0.11f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine::World world;
        engine::GameObject& door = world.CreateGameObject("Door");
        auto& mesh = door.AddComponent<engine::SkinnedMeshRenderer>();
        mesh.blendShapes.push_back({"open", {1, 1, 1}, {}, c.start});
        Host& host = door.AddComponent<Host>();
        host.StartRoutine(MyExtensions::DoBlendShapeWeightRoutine(&mesh, 0, c.target, 0.5f));

        float previous = c.start;
        double elapsed = 0.0;
        // Runs for at least 1 s, twice the routine's 0.5 s, so that the end is passed with
        // whichever frame times: steps of 0.11 cross it at the fifth frame, at 0.55.
        for (size_t i = 0; elapsed < 1.0; ++i) {
            const float dt = c.steps[i % c.steps.size()];
            world.Step(dt);
            elapsed += dt;
            const float w = mesh.GetBlendShapeWeight(0);
            // The weight may stand still but must not turn back, so overshooting the target and
            // correcting afterwards fails here.
            EXPECT_TRUE(c.target > c.start ? w >= previous : w <= previous) << "frame " << i;
            previous = w;
        }
        // Compared exactly: 1.8499999 in place of 1.85 is a failure.
        EXPECT_EQ(mesh.GetBlendShapeWeight(0), c.target);
    }
}

TEST(MyExtensions, BlendShapeRoutineOfNoTimeChangesNothingAndSurvivesTheRenderer) {
    engine::World world;
    engine::GameObject& door = world.CreateGameObject("Door");
    auto& mesh = door.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.blendShapes.push_back({"open", {1, 1, 1}, {}, 40.0f});
    // The host sits on an object of its own, so its routine outlives the door and is left with a
    // pointer to a renderer that is gone.
    Host& host = world.CreateGameObject("Host").AddComponent<Host>();
    // With a time of 0 there is no progress to compute. The weight stays at 40 and does not jump
    // to the target.
    host.StartRoutine(MyExtensions::DoBlendShapeWeightRoutine(&mesh, 0, 100.0f, 0.0f));
    world.Step(kStep);
    EXPECT_EQ(mesh.GetBlendShapeWeight(0), 40.0f);

    host.StartRoutine(MyExtensions::DoBlendShapeWeightRoutine(&mesh, 0, 100.0f, 1.0f));
    world.Step(kStep);
    world.Destroy(door);
    for (int i = 0; i < 5; ++i) world.Step(kStep);  // must not touch the destroyed renderer
}

TEST(MyExtensions, LayersWeightRisesFromZeroToTarget) {
    engine::World world;
    engine::GameObject& body = world.CreateGameObject("Body");
    auto& animator = body.AddComponent<engine::Animator>();
    // A start above the target tells the two possible ramps apart: halfway from 0.9 to 0.6 the
    // weight would be about 0.75, while a ramp from 0 is still below 0.6.
    animator.SetLayerWeight(1, 0.9f);
    Host& host = body.AddComponent<Host>();
    MyExtensions::DoLayersWeight(host, &animator, 0.6f, 0.5f);
    world.Step(0.25f);
    EXPECT_LT(animator.GetLayerWeight(1), 0.6f);  // restarted from 0, not from 0.9
    EXPECT_GT(animator.GetLayerWeight(1), 0.0f);
    // The total is now 1.5 s, well past the ramp's 0.5 s, so the weight must also hold once it has
    // arrived.
    for (int i = 0; i < 5; ++i) world.Step(0.25f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.6f);
}

TEST(MyExtensions, GetRandomAndTheMissingComponentMessage) {
    engine::Random::InitState(5);
    for (int i = 0; i < 50; ++i) {
        // The upper end is exclusive: 3, 4 and 5 may come, 6 may not.
        const int v = MyExtensions::GetRandom({3, 6});
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }

    engine::World world;
    engine::GameObject& shop = world.CreateGameObject("Shop");
    Host& host = shop.AddComponent<Host>();
    // Comparing addresses shows that the very component is returned and not a copy.
    EXPECT_EQ(&MyExtensions::GetComponentOrThrow<Host>(shop), &host);
    // Caught by hand because the whole message is compared. It carries the qualified type name and
    // the object's name, and the space at its end is part of it.
    try {
        MyExtensions::GetComponentOrThrow<engine::Animator>(shop);
        FAIL() << "no exception";
    } catch (const MyExtensions::MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "Missing Component engine::Animator Exception On Shop ! ");
    }
}
