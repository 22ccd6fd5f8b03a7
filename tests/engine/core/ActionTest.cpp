/*
 * Listeners subscribe member functions to an Action, and each call appends a line to a shared log
 * that the tests compare as a whole. This checks both which subscriptions ran and their order. The
 * cases cover duplicates, changes made from inside a call, and a script destroyed while still
 * subscribed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/World.h"

namespace {

// Shared by all listeners, so calls to different objects stay in one order. The fixture clears it
// before each test.
std::vector<std::string> gCalls;

struct Listener {
    std::string name;
    engine::Action<int>* action = nullptr;
    Listener* other = nullptr;
    void A(int v) { gCalls.push_back(name + ".A" + std::to_string(v)); }
    void B(int v) { gCalls.push_back(name + ".B" + std::to_string(v)); }
    // The call is logged before the list is changed, so the log shows that this listener ran even
    // if the new one does not. Both action and other must be set first.
    void AddOtherDuringCall(int v) {
        A(v);
        action->Add(other, &Listener::A);
    }
    void RemoveOtherDuringCall(int v) {
        A(v);
        action->Remove(other, &Listener::A);
    }
};

class ScriptListener : public engine::Behaviour {
public:
    void On(int v) { gCalls.push_back("script" + std::to_string(v)); }
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
};

TEST_F(ActionTest, InvokesInOrderAndEmptyDoesNothing) {
    engine::Action<int> action;
    action.Invoke(1);
    Listener x{"x"}, y{"y"};
    action.Add(&x, &Listener::A);
    action.Add(&y, &Listener::B);
    action.Add(&x, &Listener::B);
    action.Invoke(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.A2", "y.B2", "x.B2"}));
}

TEST_F(ActionTest, RemoveTakesOutTheLastMatchOnly) {
    engine::Action<int> action;
    Listener x{"x"}, y{"y"};
    action.Add(&x, &Listener::A);
    action.Add(&y, &Listener::A);
    action.Add(&x, &Listener::A);
    action.Add(&x, &Listener::B);
    // The list is x.A, y.A, x.A, x.B. The third entry goes and the first stays, so x.A still runs
    // before y.A.
    action.Remove(&x, &Listener::A);
    action.Remove(&y, &Listener::B);  // no such subscription: nothing happens
    action.Invoke(0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.A0", "y.A0", "x.B0"}));
}

TEST_F(ActionTest, ChangesDuringAnInvocationApplyFromTheNextOne) {
    engine::Action<int> action;
    Listener x{"x"}, y{"y"};
    x.action = &action;
    x.other = &y;
    action.Add(&x, &Listener::AddOtherDuringCall);
    action.Invoke(1);
    // y is subscribed by now, but the invocation under way does not reach it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.A1"}));

    gCalls.clear();
    engine::Action<int> second;
    Listener r{"r"}, victim{"v"};
    r.action = &second;
    r.other = &victim;
    second.Add(&r, &Listener::RemoveOtherDuringCall);
    second.Add(&victim, &Listener::A);
    second.Invoke(2);
    // The victim was removed before its turn and still gets this call, as the invocation keeps to
    // the subscriptions it began with.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.A2", "v.A2"}));
    gCalls.clear();
    second.Invoke(3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.A3"}));
}

TEST_F(ActionTest, DestroyedScriptOwnerIsSkipped) {
    engine::World world;
    engine::Action<int> action;
    auto& go = world.CreateGameObject("s");
    action.Add(&go.AddComponent<ScriptListener>(), &ScriptListener::On);
    action.Invoke(1);
    // Nothing unsubscribes the script here, so the action still holds an entry for it and must
    // notice on the next Invoke that its owner is gone.
    world.DestroyImmediate(go);
    action.Invoke(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"script1"}));
}

}  // namespace
