#pragma once

#include <cstdint>

namespace engine {

// The phase of a walk, advanced by one step a frame from 0 as std::fmod(phase + step, 2π), and
// its sine. Every walker whose walk started at 0 with the same step goes through the same
// phases, so they are worked out once (per thread) for the first few thousand steps and kept.
class WalkCycle {
public:
    struct Point {
        float phase = 0.0f;
        float sine = 0.0f;
    };
    // The point one `step` on from `phase`, which is the phase after `steps - 1` steps (0 for
    // the first); bit for bit std::fmod and std::sin of it, kept or not.
    static Point Next(float step, uint32_t steps, float phase);
};

}  // namespace engine
