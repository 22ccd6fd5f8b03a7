#include "engine/anim/WalkCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/Mathf.h"

namespace {

bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Walkers that take kept points and walkers that cannot (a changed step, a walk that did not
// start at 0, a walk longer than what is kept) all get what std::fmod and std::sin give, bit
// for bit, however their steps interleave.
TEST(WalkCycleTest, EveryStepIsTheFmodAndSineOfTheLastPhase) {
    struct Walker {
        float step;
        float phase = 0.0f;
        uint32_t steps = 0;
    };
    const float frame = 1.0f / 60.0f;
    std::vector<Walker> walkers = {{frame * 2.0f * engine::Mathf::PI},
                                   {frame * 2.0f * engine::Mathf::PI},
                                   {frame * 3.0f * engine::Mathf::PI},
                                   {0.021f * 2.0f * engine::Mathf::PI}};
    for (int round = 0; round < 12000; ++round) {
        for (size_t w = 0; w < walkers.size(); ++w) {
            Walker& walker = walkers[w];
            if (w == 1 && round % 700 == 0) walker = {walker.step};  // stops and walks again
            if (w == 3 && round == 5000) walker.step *= 1.5f;        // the frame time changes
            const float expected = std::fmod(walker.phase + walker.step, 2.0f * engine::Mathf::PI);
            const engine::WalkCycle::Point p =
                engine::WalkCycle::Next(walker.step, ++walker.steps, walker.phase);
            ASSERT_TRUE(Same(p.phase, expected)) << "walker " << w << ", step " << walker.steps;
            ASSERT_TRUE(Same(p.sine, std::sin(expected))) << "walker " << w << ", step " << walker.steps;
            walker.phase = p.phase;
        }
    }
    // A walk counted from a phase other than 0 is worked out as it goes.
    const engine::WalkCycle::Point p = engine::WalkCycle::Next(walkers[0].step, 1, 1.0f);
    EXPECT_TRUE(Same(p.phase, std::fmod(1.0f + walkers[0].step, 2.0f * engine::Mathf::PI)));
}

}  // namespace
