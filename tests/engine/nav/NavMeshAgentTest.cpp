/*
 * Walks agents over small test levels and checks where they stop, how long they take and what they
 * report about their path. A test builds the level first, then places an agent, sets a destination
 * and steps the world at 60 frames a second through one of two walking helpers. WalkUntilStopped
 * ends when the velocity is zero, while WalkToTheEnd ends when the path is gone and fails on an
 * agent that stalls. Placement, warping, moving and changing the agent type are checked without
 * stepping, as they take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestLevel.h"

using engine::NavMeshAgent;
using engine::Vector3;

namespace {

// The position is set before the component is added, so the agent finds itself at its start point
// and not at the origin. Callers build the level beforehand for the same reason: there has to be a
// mesh to stand on.
NavMeshAgent& MakeAgent(engine::World& world, const Vector3& at, int agentType = navtest::Humanoid) {
    engine::GameObject& go = world.CreateGameObject("Customer");
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.SetAgentTypeID(agentType);
    return agent;
}

// Steps 1/60 s frames until the agent stands still (or the time runs out); returns seconds.
float WalkUntilStopped(engine::World& world, NavMeshAgent& agent, float maxSeconds) {
    // The step comes before the velocity test because an agent that was just given a destination
    // may not be moving yet, and a plain while loop would return at once.
    float t = 0.0f;
    do {
        world.Step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
    } while (t < maxSeconds && agent.velocity().SqrMagnitude() > 0.0f);
    return t;
}

TEST(NavMeshAgent, WalksUpTheRampAndStopsAtItsStoppingDistance) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshAgent& agent = MakeAgent(world, {0, 0, -2});
    agent.stoppingDistance = 1.0f;
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 target{-3, 4, 0};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_FALSE(agent.pathPending());
    // Read before the first step, so it is the length of the whole path. The agent stops 1 short
    // of the end, which makes the walked distance pathLength - 1 in the time limits below.
    const float pathLength = agent.remainingDistance();

    float seconds = WalkUntilStopped(world, agent, 30.0f);
    Vector3 at = agent.transform().Position();
    EXPECT_NEAR(Vector3::Distance(at, target), 1.0f, 0.1f);
    EXPECT_NEAR(agent.remainingDistance(), agent.stoppingDistance, 0.05f);
    // What a caller polling for arrival tests.
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    // Measured to destination(), the point the agent really heads for, which can differ from the
    // one asked for.
    EXPECT_LE(Vector3::Distance(at, agent.destination()), agent.stoppingDistance);
    EXPECT_NEAR(at.y, 4.0f, 0.15f) << "stands on the upper floor";
    // Never faster than its speed, and not much slower (accelerating and braking).
    EXPECT_GE(seconds, (pathLength - 1.0f) / agent.speed);
    EXPECT_LT(seconds, (pathLength - 1.0f) / agent.speed + 2.0f);
    // Facing where it walked: the last leg runs along -x, -z.
    EXPECT_LT(agent.transform().Forward().x, 0.0f);
}

TEST(NavMeshAgent, WalksTheOtherTypesMeshAfterChangingType) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshAgent& agent = MakeAgent(world, {0, 0, 0});
    const Vector3 island{-20, 0, 0};
    ASSERT_TRUE(agent.SetDestination(island));
    // A partial path still counts as success for SetDestination, so the status is the only sign
    // here that the island cannot be reached.
    EXPECT_EQ(agent.path().status(), engine::NavMeshPathStatus::PathPartial);
    WalkUntilStopped(world, agent, 20.0f);
    EXPECT_NEAR(agent.transform().Position().x, -5.5f, 0.3f) << "stops at the end of the ground floor";
    // destination() gives the reachable end and not the request: from about x -5.5 to the island
    // at -20 is some 14.5.
    EXPECT_GT(Vector3::Distance(agent.destination(), island), 2.0f);

    // The old path belongs to the other mesh, so changing the type drops it. The agent is on the
    // new mesh without a step, but needs its destination set again.
    agent.SetAgentTypeID(navtest::DownHumanoid);
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(island));
    EXPECT_EQ(agent.path().status(), engine::NavMeshPathStatus::PathComplete);
    WalkUntilStopped(world, agent, 20.0f);
    EXPECT_LT(Vector3::Distance(agent.transform().Position(), island), 0.1f);
    // Reaching the very end clears the path, unlike the ramp walk above, where about 1 still
    // remained at the stop.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST(NavMeshAgent, PlacementWarpAndMove) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshAgent& far = MakeAgent(world, {0, 0, -10});
    EXPECT_FALSE(far.isOnNavMesh());
    EXPECT_FALSE(far.SetDestination({0, 0, 0}));

    EXPECT_TRUE(far.Warp({0.3f, 0.5f, -3.8f}));
    EXPECT_TRUE(far.isOnNavMesh());
    EXPECT_NEAR(far.transform().Position().z, -3.5f, 0.15f) << "snapped onto the mesh";
    // A failed warp does not leave the agent on its former spot of the mesh: it is off the mesh
    // afterwards.
    EXPECT_FALSE(far.Warp({0, 0, 30}));
    EXPECT_FALSE(far.isOnNavMesh());

    NavMeshAgent& walker = MakeAgent(world, {-4, 0, 0});
    // Move takes an offset, not a target: -4 - 5 would be -9, but the mesh ends near -5.5 and
    // holds the agent there.
    walker.Move({-5, 0, 0});
    EXPECT_NEAR(walker.transform().Position().x, -5.5f, 0.15f) << "slides up to the mesh's edge";

    // The transform is moved while the agent is disabled, and enabling it looks for the mesh anew
    // from there. From (2, 4, 0) to (-2, 4, 0) is a straight 4, whereas a path from the old spot
    // downstairs would have to climb the ramp.
    walker.SetEnabled(false);
    EXPECT_FALSE(walker.isOnNavMesh());
    walker.transform().SetPosition({2, 4, 0});
    walker.SetEnabled(true);
    EXPECT_TRUE(walker.isOnNavMesh());
    ASSERT_TRUE(walker.SetDestination({-2, 4, 0}));
    EXPECT_NEAR(walker.remainingDistance(), 4.0f, 0.1f) << "planned from where it was put, upstairs";
}

// A U of corridors, 2 wide: two arms x in [0, 2] and [8, 10], z in [0, 10], joined along z in [0, 2].
void BuildU(engine::World& world) {
    engine::NavMesh::SetAgentTypes(navtest::AgentTypes());
    engine::GameObject& root = world.CreateGameObject("U");
    // Centre first, then size: x 1 with width 2 covers 0 to 2, z 5 with length 10 covers 0 to 10,
    // and y -0.1 with height 0.2 puts the top at 0.
    navtest::AddBox(world, root, "Left", {1, -0.1f, 5}, {2, 0.2f, 10});
    navtest::AddBox(world, root, "Right", {9, -0.1f, 5}, {2, 0.2f, 10});
    navtest::AddBox(world, root, "Bottom", {5, -0.1f, 1}, {10, 0.2f, 2});
    // Added after the boxes, since no build call follows and the mesh has to take them in.
    root.AddComponent<engine::NavMeshSurface>();
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Steps until the agent has no path; fails if it ever stands still holding one.
float WalkToTheEnd(engine::World& world, NavMeshAgent& agent, float maxSeconds) {
    float t = 0.0f;
    float still = 0.0f;
    while (agent.hasPath() && t < maxSeconds) {
        world.Step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
        // Counts unbroken standstill only: one frame at 0.05 or faster sets it back to zero.
        // Leaving the loop at half a second keeps one stall from failing again on every later
        // frame.
        still = agent.velocity().Magnitude() < 0.05f ? still + 1.0f / 60.0f : 0.0f;
        EXPECT_LT(still, 0.5f) << "stands with a path at " << agent.transform().Position().x << ", "
                               << agent.transform().Position().z;
        if (still >= 0.5f) break;
    }
    return t;
}

TEST(NavMeshAgent, AgentPutBehindAWallPlansAgainFromWhereItStands) {
    engine::World world;
    BuildU(world);
    NavMeshAgent& agent = MakeAgent(world, {1, 0, 9});
    const Vector3 target{9, 0, 9};
    ASSERT_TRUE(agent.SetDestination(target));
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    // Moved by a script into the other arm: its next corner lies beyond the gap between them.
    agent.transform().SetPosition({9, 0, 5});
    float seconds = WalkToTheEnd(world, agent, 20.0f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(FlatDistance(agent.transform().Position(), target), 0.05f);
    // From z 5 to z 9 is 4 to walk, plus a second for getting going and braking. A detour back to
    // the old corners would not fit.
    EXPECT_LT(seconds, 4.0f / agent.speed + 1.0f) << "straight up the right arm";
}

TEST(NavMeshAgent, StoppedAgentHoldsItsPlace) {
    engine::World world;
    navtest::BuildLevel(world);
    NavMeshAgent& agent = MakeAgent(world, {0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-4, 0, 0}));
    // Stopping keeps the path: after the release below the agent walks on to -4 without a new
    // SetDestination.
    agent.SetIsStopped(true);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(agent.transform().Position().x, 0.0f);
    agent.SetIsStopped(false);
    WalkUntilStopped(world, agent, 10.0f);
    EXPECT_NEAR(agent.transform().Position().x, -4.0f, 0.05f);
}

}  // namespace
