/*
 * Drives tween sequences through a stepped World and checks step order, timing and how they end.
 * Tests build a chain on the fixture's two dials or on a throwaway object, advance time with Run,
 * then inspect values, handles and the log. Note stamps its entries with world time, so one vector
 * comparison covers both order and moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::TweenSequence;
using tweentest::Dial;
using tweentest::TweenDial;

namespace {

struct SequenceFixture : ::testing::Test {
    // The world must be declared first, because the references below are initialised from it in
    // declaration order.
    engine::World world;
    engine::GameObject& go = world.CreateGameObject("Target");
    Dial& dial = go.AddComponent<Dial>();
    Dial& side = go.AddComponent<Dial>();
    std::vector<std::string> log;

    void Run(float seconds, float step = 0.25f) {
        // The small margin keeps rounding in t from adding a step: Run(0.75f) makes exactly three
        // steps of 0.25.
        for (float t = 0.0f; t + 1e-4f < seconds; t += step) world.Step(step);
    }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(world.Time())); }
};

}  // namespace

// The moves fill 0 to 0.5 and 0.5 to 1.0, and the interval runs to 1.5. The joined side tween
// starts with the second move, so it ends at 0.75 without delaying what follows.
TEST_F(SequenceFixture, StepsRunInOrderEachStartingWhenTheOneBeforeEnds) {
    TweenSequence seq = Tween::Sequence();
    seq.Append(TweenDial(dial, 10.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { Note("cb1"); })
        .Append(TweenDial(dial, 20.0f, 0.5f).SetEase(Ease::Linear))
        .Join(TweenDial(side, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { Note("side"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { Note("cb2"); })
        .OnComplete([&] { Note("done"); });

    Run(0.75f);
    EXPECT_FLOAT_EQ(dial.value, 15.0f);  // the second move read its start value (10) when it began
    EXPECT_FLOAT_EQ(side.value, 1.0f);
    Run(0.5f);
    EXPECT_TRUE(seq.IsActive());
    Run(0.25f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(log,
              (std::vector<std::string>{"cb1@0.500000", "side@0.750000", "cb2@1.500000", "done@1.500000"}));
}

TEST_F(SequenceFixture, CompleteRunsEveryRemainingStepInOrderAndKillStopsThem) {
    TweenSequence completed = Tween::Sequence()
                                  .Append(TweenDial(dial, 5.0f, 1.0f))
                                  .AppendCallback([&] { Note("a"); })
                                  .Append(TweenDial(dial, 9.0f, 1.0f).OnComplete([&] { Note("b"); }));
    completed.OnComplete([&] { Note("done"); });
    TweenSequence killed =
        Tween::Sequence().Append(TweenDial(side, 5.0f, 1.0f)).AppendCallback([&] { Note("never"); });
    world.Step(0.25f);

    // Complete works through the chain inside this call, so the three notes carry the same time,
    // 0.25, though the tweens had 1.75 s left.
    completed.Complete();
    killed.Kill();
    EXPECT_FLOAT_EQ(dial.value, 9.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.250000", "b@0.250000", "done@0.250000"}));
    const float sideValue = side.value;
    Run(2.0f);
    EXPECT_FLOAT_EQ(side.value, sideValue);
    EXPECT_EQ(log.size(), 3u);
}

// The path takes 0.3 + 0.7 = 1.0 s and the scales 0.2 + 0.82 = 1.02 s, so the callback comes last.
// It destroys the object its own sequence was animating, which must leave no tween active.
TEST_F(SequenceFixture, ItsLastCallbackMayKillTheTargetsTweensAndDestroyIt) {
    auto& icon = world.CreateGameObject("Icon");
    engine::Handle<engine::GameObject> iconHandle(icon);
    int arrivals = 0;
    TweenHandle path = engine::DOPath(icon.transform(), {{1, 1, 0}, {2, 0, 0}}, 0.7f).SetDelay(0.3f);
    Tween::Sequence()
        .Append(engine::DOScale(icon.transform(), 1.25f, 0.2f))
        .Append(engine::DOScale(icon.transform(), 0.25f, 0.82f))
        .AppendCallback([&, iconHandle] {
            ++arrivals;
            Tween::Kill(*iconHandle);
            world.Destroy(*iconHandle);
        });
    Run(1.25f, 1.0f / 60.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(iconHandle.IsValid());
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(Tween::Service().ActiveCount(), 0u);
}

// The target is gone before its step is reached. The first tween still plays its 0.5 s; then the
// sequence ends without running the callback or OnComplete, both of which would set the same flag.
TEST_F(SequenceFixture, AReachedTweenWithAGoneTargetEndsTheSequenceSilently) {
    auto& doomed = world.CreateGameObject("Doomed");
    bool called = false;
    TweenSequence seq = Tween::Sequence()
                            .Append(TweenDial(dial, 1.0f, 0.5f))
                            .Append(engine::DOScale(doomed.transform(), 2.0f, 0.5f))
                            .AppendCallback([&] { called = true; });
    seq.OnComplete([&] { called = true; });
    world.DestroyImmediate(doomed);
    Run(2.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(called);
}

TEST_F(SequenceFixture, ATweenBelongsToOneSequenceAndOnlyBeforeItAdvanced) {
    engine::ScopedLogCapture capture;
    TweenHandle early = TweenDial(dial, 1.0f, 1.0f);
    world.Step(0.25f);
    TweenHandle inner = TweenDial(side, 1.0f, 1.0f);
    Tween::Sequence().Append(inner);
    TweenSequence second = Tween::Sequence().Append(inner).Append(early);
    inner.Kill();  // driven by its sequence: ignored
    world.Step(0.25f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_FLOAT_EQ(side.value, engine::EaseValue(engine::kDefaultEase, 0.25f));
    EXPECT_TRUE(early.IsActive());  // still runs on its own
    second.Kill();
    EXPECT_TRUE(inner.IsActive());
    // The two errors are the refused Append calls, one for a tween already owned and one for a
    // tween already advanced; the warning is the ignored Kill.
    EXPECT_EQ(capture->Count(engine::LogType::Error), 2u);
    EXPECT_EQ(capture->Count(engine::LogType::Warning), 1u);
}
