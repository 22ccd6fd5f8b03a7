/*
 * Tests the life of a single tween from creation through delay, loops and callbacks to its end,
 * whether it finishes, is killed or completed, or loses its target. The fixture supplies a world,
 * an object and a dial. Tests start tweens, step the world by fixed amounts and compare dial
 * values, callback counts and handle states. Later tests cover killing by target, the lifetime of
 * what a tween's functions capture, and handles that outlive their world.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using tweentest::Dial;
using tweentest::TweenDial;

namespace {

struct TweenFixture : ::testing::Test {
    engine::World world;
    engine::GameObject& go = world.CreateGameObject("Target");
    Dial& dial = go.AddComponent<Dial>();

    void Run(float seconds, float step = 0.25f) {
        // The margin absorbs rounding in t, so a run of whole steps doesn't gain an extra one.
        for (float t = 0.0f; t + 1e-4f < seconds; t += step) world.Step(step);
    }
};

}  // namespace

// Both tweens are a quarter done when they are ended: Kill leaves 2.5 and makes no callback, while
// Complete writes 10 and calls back once.
TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEndWithItsCallback) {
    Dial& other = go.AddComponent<Dial>();
    int killedCalls = 0, completedCalls = 0;
    TweenHandle killed =
        TweenDial(dial, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++killedCalls; });
    TweenHandle completed =
        TweenDial(other, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedCalls; });
    world.Step(0.25f);

    killed.Kill();
    completed.Complete();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FLOAT_EQ(dial.value, 2.5f);
    EXPECT_FLOAT_EQ(other.value, 10.0f);
    EXPECT_EQ(completedCalls, 1);

    // Ended handles stay safe and do nothing.
    killed.Complete();
    completed.Complete();
    completed.Kill(true);
    // Running on past the original duration shows that neither tween writes or calls back later.
    Run(1.0f);
    EXPECT_FLOAT_EQ(dial.value, 2.5f);
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
}

// Only 0.25 s of the 5 s delay has passed, so the tween has not begun. Kill(true) must still write
// the end value and call back, just as for a running tween.
TEST_F(TweenFixture, KillWithCompleteFinishesATweenStillInItsDelay) {
    dial.value = 3.0f;
    int calls = 0;
    TweenHandle h = TweenDial(dial, 7.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++calls; });
    world.Step(0.25f);
    h.Kill(true);
    EXPECT_FLOAT_EQ(dial.value, 7.0f);
    EXPECT_EQ(calls, 1);
}

// Each loop runs from 2 to 4, so at 1.25 s the dial is at 2 + 0.25 * 2 = 2.5. OnComplete belongs
// to the whole tween: it stays silent at 2.75 s and fires once, at 3 s.
TEST_F(TweenFixture, EachLoopRestartsFromTheStartValue) {
    dial.value = 2.0f;
    int calls = 0;
    TweenHandle h =
        TweenDial(dial, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++calls; });
    Run(1.25f);
    EXPECT_FLOAT_EQ(dial.value, 2.5f);  // a quarter into the second loop
    Run(1.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(calls, 0);
    Run(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(dial.value, 4.0f);
    EXPECT_EQ(calls, 1);

    TweenHandle endless = TweenDial(dial, 0.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    // 10.25 s is twenty full loops of 0.5 s plus half of another.
    Run(10.0f + 0.25f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FLOAT_EQ(dial.value, 2.0f);  // half-way from the start value 4
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    TweenDial(dial, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.Step(0.25f);
    EXPECT_EQ(dial.writes, 0);  // nothing is written during the delay
    // Changing the dial during the delay shows when the getter is read. The tween then runs from 6
    // to 10 and stands at 8 half-way.
    dial.value = 6.0f;
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(dial.value, 6.0f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(dial.value, 8.0f);
}

// A single 0.5 s step uses 0.3 s for the delay and passes the other 0.2 s to the tween, giving 2.
// Dropping the remainder would make the result depend on frame length.
TEST_F(TweenFixture, TimeLeftAfterTheDelayGoesIntoTheTween) {
    TweenDial(dial, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(dial.value, 2.0f);
}

TEST_F(TweenFixture, TweensOfADestroyedTargetEndSilently) {
    auto& doomed = world.CreateGameObject("Doomed");
    Dial& doomedDial = doomed.AddComponent<Dial>();
    // The getter and setter reach the dial through a handle rather than a reference, as tweens on
    // a component that may be destroyed should.
    engine::Handle<Dial> h(doomedDial);
    int writes = 0, calls = 0;
    TweenHandle onComponent = Tween::To<float>(
                                  doomedDial, [h] { return h->value; },
                                  [h, &writes](float v) {
                                      h->value = v;
                                      ++writes;
                                  },
                                  10.0f, 1.0f)
                                  .OnComplete([&] { ++calls; });
    TweenHandle onObject = engine::DOMove(doomed.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    world.Step(0.25f);

    world.Destroy(doomed);
    world.Step(0.25f);  // still alive during this frame's tweens; gone at its flush point
    // One write comes from the step before Destroy and one from the frame in which it was
    // requested. The count must not grow after that.
    EXPECT_EQ(writes, 2);
    world.Step(0.25f);
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(onObject.IsActive());
    onComponent.Complete();
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(writes, 2);
}

// No step runs between the destruction and Complete, so Complete itself must notice the missing
// target rather than rely on the next tween pass.
TEST_F(TweenFixture, CompleteOnATweenWhoseTargetIsGoneDoesNotCallBack) {
    auto& doomed = world.CreateGameObject("Doomed");
    int calls = 0;
    TweenHandle h = engine::DOScale(doomed.transform(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
    world.DestroyImmediate(doomed);
    h.Complete();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, CompletionCallbackMayStartKillAndCompleteTweens) {
    Dial& second = go.AddComponent<Dial>();
    Dial& third = go.AddComponent<Dial>();
    // The callback captures these by reference and runs only once stepping begins, by which time
    // victim has been assigned.
    TweenHandle first, chained, victim;
    std::vector<double> finishedAt;
    first = TweenDial(dial, 1.0f, 0.5f).OnComplete([&] {
        first.Complete();  // already ended: nothing happens
        victim.Kill();
        chained = TweenDial(second, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            finishedAt.push_back(world.Time());
        });
    });
    victim = TweenDial(third, 1.0f, 1.0f).SetEase(Ease::Linear);  // advanced after `first` each frame

    Run(0.5f);
    EXPECT_FALSE(victim.IsActive());
    // The victim advanced once, at 0.25 s. In the 0.5 s frame the first tween finishes before it
    // and its callback kills it, so its second advance never happens.
    EXPECT_FLOAT_EQ(third.value, 0.25f);  // not advanced in the frame it was killed
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(second.writes, 0);  // a tween started during the tween pass waits for the next frame
    Run(0.5f);
    ASSERT_EQ(finishedAt.size(), 1u);
    // The chained tween starts at 0.5 s and gets its full 0.5 s from the next frame on, so it ends
    // at exactly 1.0.
    EXPECT_DOUBLE_EQ(finishedAt[0], 1.0);
    EXPECT_FLOAT_EQ(second.value, 1.0f);
}

namespace {

// Starts the icon-like chain (0.2 s then 0.82 s) from Update, as game scripts do.
struct Starter : engine::Behaviour {
    // Negative means not yet happened. Update uses createdAt to build the sequence only once, and
    // the test uses arrivedAt to tell whether the callback ran.
    double createdAt = -1.0;
    double arrivedAt = -1.0;
    float firstFrameScale = -1.0f;
    void Update() override {
        if (createdAt >= 0.0) {
            if (firstFrameScale < 0.0f) firstFrameScale = transform().LocalScale().x;
            return;
        }
        createdAt = world().Time();
        // Starting from zero scale lets the test see the first advance as soon as z rises above 0.
        transform().SetLocalScale({0, 0, 0});
        engine::Tween::Sequence()
            .Append(engine::DOScale(transform(), engine::Vector3{1.25f, 1.25f, 4.0f}, 0.2f))
            .Append(engine::DOScale(transform(), 0.25f, 0.82f))
            .AppendCallback([this] { arrivedAt = world().Time(); });
    }
};

}  // namespace

TEST_F(TweenFixture, ATweenMadeInUpdateEndsOnTheFirstFrameAtOrPastItsDuration) {
    auto& starter = world.CreateGameObject("Icon").AddComponent<Starter>();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(starter.transform().LocalScale().z, 0.0f) << "first advance in the next frame";
    world.Step(1.0f / 60.0f);
    EXPECT_GT(starter.transform().LocalScale().z, 0.0f);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    ASSERT_GE(starter.arrivedAt, 0.0);
    EXPECT_GE(starter.arrivedAt - starter.createdAt, 1.02 - 1e-6);
    // The tweens last 1.02 s, which is 61.2 frames at 60 per second. Arrival is due on frame 62,
    // about 1.033 s after creation: not early, and less than one frame late.
    EXPECT_LT(starter.arrivedAt - starter.createdAt, 1.02 + 1.0 / 60.0);
    EXPECT_FLOAT_EQ(starter.transform().LocalScale().z, 0.25f);
}

// Kill on an object also ends tweens aimed at its components, while Kill on a component leaves the
// object's other tweens running.
TEST_F(TweenFixture, KillByTargetCoversTheObjectAndItsComponentsButNotItsChildren) {
    auto& child = world.CreateGameObject("Child", &go);
    TweenHandle onObject = engine::DOMove(go.transform(), {1, 0, 0}, 1.0f);
    TweenHandle onComponent = TweenDial(dial, 1.0f, 1.0f);
    TweenHandle onChild = engine::DOMove(child.transform(), {1, 0, 0}, 1.0f);
    Dial& otherDial = world.CreateGameObject("Other").AddComponent<Dial>();
    // This tween targets an unrelated object, but its sequence also holds a later step aimed at
    // go. Killing go ends the whole sequence, and this tween with it.
    TweenHandle inSequence = TweenDial(otherDial, 1.0f, 1.0f);
    engine::TweenSequence seq =
        Tween::Sequence().Append(inSequence).Append(engine::DOScale(go.transform(), 2.0f, 1.0f));
    world.Step(0.25f);

    Tween::Kill(go);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inSequence.IsActive());
    EXPECT_TRUE(onChild.IsActive());

    TweenHandle a = TweenDial(dial, 1.0f, 1.0f);
    TweenHandle b = engine::DOMove(go.transform(), {2, 0, 0}, 1.0f);
    // Only the dial's own tween matches here. The move targets the transform of the same object
    // and survives.
    Tween::Kill(dial);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());

    Tween::KillAll();
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(onChild.IsActive());
    EXPECT_EQ(Tween::Service().ActiveCount(), 0u);
}

// Values round to the nearest whole number rather than being cut off: at 0.33 s the raw position
// is 3.3, -2.31, 0.99, which becomes 3, -2, 1.
TEST_F(TweenFixture, SnappingWritesWholeNumbers) {
    TweenHandle h = engine::DOMove(go.transform(), {10, -7, 3}, 1.0f, true).SetEase(Ease::Linear);
    world.Step(0.33f);
    const engine::Vector3 p = go.transform().Position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);
    h.Complete();
    EXPECT_EQ(go.transform().Position(), (engine::Vector3{10, -7, 3}));
}

namespace {

// Counts its live copies, so a test sees whether a tween's captures were destroyed.
class Token {
public:
    explicit Token(int& live) : live_(&live) { ++*live_; }
    // Declaring a copy constructor leaves the class without an implicit move, so moving a lambda
    // that holds a Token copies it and the count stays balanced.
    Token(const Token& other) : live_(other.live_) { ++*live_; }
    Token& operator=(const Token&) = delete;
    ~Token() { --*live_; }

private:
    int* live_;
};

// A float tween from 0 whose getter holds a Token; `Pad` bytes of extra capture make the driver
// too large to be kept inside the tween's record.
template <size_t Pad>
TweenHandle TweenHoldingToken(Dial& dial, int& live) {
    engine::Handle<Dial> h(dial);
    // This local copy dies on return, so afterwards the count covers only what the tween itself
    // holds.
    Token token(live);
    if constexpr (Pad == 0) {
        return Tween::To<float>(
            dial, [token] { return 0.0f; }, [h](float v) { h->value = v; }, 1.0f, 0.5f);
    } else {
        // The array is all zeros, so adding pad[0] enlarges the capture without changing the value
        // written.
        std::array<char, Pad> pad{};
        return Tween::To<float>(
            dial, [token] { return 0.0f; }, [h, pad](float v) { h->value = v + pad[0]; }, 1.0f, 0.5f);
    }
}

}  // namespace

// Runs two driver sizes through six endings. A count above 0 afterwards means a capture was
// leaked, and one below 0 means it was destroyed twice.
TEST(TweenDriverLifetime, CapturesAreDestroyedOnceHoweverTheTweenEnds) {
    using Make = TweenHandle (*)(Dial&, int&);
    const struct {
        const char* size;
        Make make;
    } sizes[] = {{"small", &TweenHoldingToken<0>}, {"large", &TweenHoldingToken<64>}};
    enum class End { Finishes, Killed, Completed, TargetDestroyed, KilledAll, WorldGone };
    const struct {
        const char* name;
        End end;
    } ends[] = {{"finishes", End::Finishes},    {"killed", End::Killed},
                {"completed", End::Completed},  {"target destroyed", End::TargetDestroyed},
                {"all killed", End::KilledAll}, {"world destroyed", End::WorldGone}};
    for (const auto& size : sizes) {
        for (const auto& end : ends) {
            SCOPED_TRACE(std::string(size.size) + " driver, tween " + end.name);
            // Declared outside the inner block because Token destructors write to it while the
            // world is being torn down.
            int live = 0;
            {
                engine::World world;
                auto& owner = world.CreateGameObject("Owner");
                Dial& dial = owner.AddComponent<Dial>();
                Dial& neighbour = world.CreateGameObject("Neighbour").AddComponent<Dial>();
                TweenHandle h = size.make(dial, live);
                // This 2 s tween outlasts the steps taken here, so it shows whether ending its
                // neighbour disturbed it. Only KillAll may stop it.
                TweenHandle next = TweenDial(neighbour, 1.0f, 2.0f);  // the record after it
                world.Step(0.25f);
                EXPECT_EQ(live, 1);
                EXPECT_GT(dial.value, 0.0f);
                switch (end.end) {
                    case End::Finishes:
                        world.Step(0.25f);
                        EXPECT_EQ(dial.value, 1.0f);
                        break;
                    case End::Killed:
                        h.Kill();
                        break;
                    case End::Completed:
                        h.Complete();
                        EXPECT_EQ(dial.value, 1.0f);
                        break;
                    case End::TargetDestroyed:
                        world.DestroyImmediate(owner);
                        // The tween notices its missing target in a tween pass, so its captures
                        // are released in this step.
                        world.Step(0.25f);
                        break;
                    case End::KilledAll:
                        Tween::KillAll();
                        break;
                    // Nothing is done here: the tween is still running when the block ends and the
                    // world is destroyed.
                    case End::WorldGone:
                        break;
                }
                if (end.end != End::WorldGone) {
                    EXPECT_FALSE(h.IsActive());
                    EXPECT_EQ(live, 0);
                    // The freed record goes to the next tween, which starts clean.
                    Dial& fresh = world.CreateGameObject("Fresh").AddComponent<Dial>();
                    size.make(fresh, live);
                    world.Step(0.25f);
                    EXPECT_EQ(live, 1);
                    EXPECT_GT(fresh.value, 0.0f);
                    // The reused record must start from zero elapsed time. Half-way through its
                    // 0.5 s the dial is between 0 and 1, while leftover time would have finished
                    // it.
                    EXPECT_LT(fresh.value, 1.0f);
                    EXPECT_EQ(next.IsActive(), end.end != End::KilledAll);
                }
            }
            // The fresh tween is still running when the block closes, so the other endings also
            // check that destroying the world releases captures.
            EXPECT_EQ(live, 0);
        }
    }
}

// The fixture's world still exists, but creating a second one already makes the old handle
// inactive. Each handle names the first tween made in its world, so Kill on the old one must not
// reach the new one.
TEST_F(TweenFixture, HandlesFromAnEarlierWorldNameNothing) {
    TweenHandle old = TweenDial(dial, 1.0f, 1.0f);
    engine::World next;
    Dial& fresh = next.CreateGameObject().AddComponent<Dial>();
    TweenHandle current = TweenDial(fresh, 1.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(current.IsActive());
}
