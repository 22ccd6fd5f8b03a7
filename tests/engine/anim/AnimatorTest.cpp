/*
 * Checks the Animator component through a World that is stepped by hand, so the length of each
 * frame is fixed by the test. Setting a trigger records it at once, but the state changes at the
 * next world.Step, and most tests are built around that gap. Parameter writes go into a bounded
 * history that the tests read back with names, kinds and values. The last test compares a rebound
 * animator with a new one over the same steps.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::Animator;

namespace {

// The world is declared first because the animator reference is initialised from it and refers to
// a component of one of its objects.
struct AnimatorFixture : ::testing::Test {
    engine::World world;
    Animator& animator = world.CreateGameObject("Customer").AddComponent<Animator>();
};

}  // namespace

TEST(AnimatorHash, IsStableFnv1aAndRemembersNames) {
    // FNV-1a of "a" is 0xe40c292c; the id must not change between runs or builds.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("Walk"), Animator::StringToHash("Walk"));
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("WalkWithBags"));
    // The name can be found because the inner call has just hashed it; an id without a known name
    // reads as # and the number, as the next line shows.
    EXPECT_EQ(Animator::NameOf(Animator::StringToHash("Scratch")), "Scratch");
    EXPECT_EQ(Animator::NameOf(12345), "#12345");
}

TEST_F(AnimatorFixture, TriggerIsConsumedOnTheNextUpdateAndRecorded) {
    animator.SetTrigger("Walk");
    EXPECT_TRUE(animator.IsTriggerPending("Walk"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    world.Step(0.1f);
    EXPECT_FALSE(animator.IsTriggerPending("Walk"));
    EXPECT_EQ(animator.CurrentState(), "Walk");

    // A trigger set by id reads back by name.
    animator.SetTrigger(Animator::StringToHash("WalkWithBags"));
    // There has been no step since the second trigger, so the history already holds it while the
    // state would still be Walk.
    EXPECT_EQ(animator.LastTrigger(), "WalkWithBags");
    EXPECT_EQ(animator.TriggerHistory(), (std::deque<std::string>{"Walk", "WalkWithBags"}));
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAPendingTrigger) {
    animator.SetTrigger("Walk");
    animator.ResetTrigger("Walk");
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Cancelling does not rewrite the past: the trigger stays the last one set, and the reset is
    // added to the write history as an entry of its own.
    EXPECT_EQ(animator.LastTrigger(), "Walk");
    EXPECT_EQ(animator.WriteHistory().back().kind, Animator::ParameterKind::ResetTrigger);
}

TEST_F(AnimatorFixture, WalkBobsWithinItsHeightAndStopsWhenIdle) {
    animator.SetTrigger("Walk");
    float highest = 0.0f;
    // Sixty steps of 1/60 make one second, which has to be long enough for the bob to come near
    // its top.
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0f / 60.0f);
        EXPECT_GE(animator.BobOffset(), 0.0f);
        // The small margin allows for float rounding at the top of the bob.
        EXPECT_LE(animator.BobOffset(), animator.bobHeight + 1e-6f);
        highest = std::max(highest, animator.BobOffset());
    }
    // An offset stuck at zero would pass both range checks, so the walk must also reach 90% of the
    // height.
    EXPECT_GT(highest, animator.bobHeight * 0.9f);

    animator.SetTrigger("Idle");
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(animator.IsWalking());
    // Exactly zero after a single step: the bob is cut off, not faded out.
    EXPECT_EQ(animator.BobOffset(), 0.0f);
}

TEST_F(AnimatorFixture, FloatsAndBoolsReadBackAndAreRecorded) {
    animator.SetFloat("Speed", 2.5f);
    animator.SetBool("Run", true);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 2.5f);
    EXPECT_TRUE(animator.GetBool("Run"));
    EXPECT_EQ(animator.GetFloat("Unset"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Unset"));

    // The reads above, of set and unset names alike, leave no entries; the two writes stand with
    // the oldest first.
    ASSERT_EQ(animator.WriteHistory().size(), 2u);
    EXPECT_EQ(animator.WriteHistory()[0].name, "Speed");
    EXPECT_EQ(animator.WriteHistory()[0].value, 2.5f);
    EXPECT_EQ(animator.WriteHistory()[1].kind, Animator::ParameterKind::Bool);
}

TEST_F(AnimatorFixture, HistoryKeepsOnlyTheMostRecentWrites) {
    // Writes the values 0 to HistoryLength + 9, ten more than fit, so the ten oldest must drop out
    // and the last value must be HistoryLength + 9.
    for (size_t i = 0; i < Animator::HistoryLength + 10; ++i)
        animator.SetFloat("Speed", static_cast<float>(i));
    EXPECT_EQ(animator.WriteHistory().size(), Animator::HistoryLength);
    EXPECT_EQ(animator.WriteHistory().back().value, static_cast<float>(Animator::HistoryLength + 9));
}

TEST_F(AnimatorFixture, LayerWeights) {
    struct Case {
        int layer;
        float set;
        float expected;
    };
    // Layer 0 keeps the weight 1 whatever is set. Layer 1 takes 0.4 as it is and clamps the others
    // to the range 0 to 1, so 1.7 gives 1 and -2 gives 0.
    for (const Case& c :
         {Case{0, 0.3f, 1.0f}, Case{1, 0.4f, 0.4f}, Case{1, 1.7f, 1.0f}, Case{1, -2.0f, 0.0f}}) {
        animator.SetLayerWeight(c.layer, c.set);
        EXPECT_EQ(animator.GetLayerWeight(c.layer), c.expected) << "layer " << c.layer << " set " << c.set;
    }

    engine::ScopedLogCapture log;
    // Layer 2 is out of range: the write logs one error and stores nothing, and the weight reads
    // as 0.
    animator.SetLayerWeight(2, 0.5f);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(animator.GetLayerWeight(2), 0.0f);
}

// A used animator rebound behaves as a new one: same state, parameters, histories and bob,
// frame by frame, after the same calls.
TEST_F(AnimatorFixture, RebindStartsOverAsANewAnimator) {
    animator.bobFrequency = 3.0f;
    animator.SetLayerWeight(1, 0.5f);
    animator.SetFloat("Speed", 2.0f);
    animator.SetBool("Carry", true);
    animator.SetTrigger("WalkWithBags");
    for (int i = 0; i < 7; ++i) world.Step(1.0f / 60.0f);
    // Left pending on purpose, with no step after it, so that Rebind has a waiting trigger to
    // clear as well as the state, the parameters and a bob under way.
    animator.SetTrigger("Idle");
    animator.Rebind();

    Animator& fresh = world.CreateGameObject("Fresh").AddComponent<Animator>();
    // Rebind keeps the frequency, so the new animator needs the same one or the offsets would
    // drift apart.
    fresh.bobFrequency = 3.0f;
    for (Animator* a : {&animator, &fresh}) {
        EXPECT_EQ(a->CurrentState(), "Idle");
        EXPECT_FALSE(a->IsTriggerPending("Idle"));
        a->SetTrigger("Walk");
    }
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Carry"));
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator.TriggerHistory(), fresh.TriggerHistory());
    EXPECT_EQ(animator.WriteHistory().size(), fresh.WriteHistory().size());
    EXPECT_EQ(animator.bobFrequency, 3.0f) << "designer values stay";
    for (int i = 0; i < 20; ++i) {
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(animator.CurrentState(), fresh.CurrentState());
        // Exact equality holds only if the bob restarts from the same phase; time left over from
        // the seven earlier steps would show here.
        EXPECT_EQ(animator.BobOffset(), fresh.BobOffset()) << "frame " << i;
    }
}
