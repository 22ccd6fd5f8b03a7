#include "engine/anim/WalkCycle.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr size_t kKeptSteps = 4096;

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

WalkCycle::Point Advance(float phase, float step) {
    const float next = std::fmod(phase + step, 2.0f * Mathf::PI);
    return {next, std::sin(next)};
}

// The points after 1, 2, ... steps of one step size from 0: the latest step size a walk began
// with on this thread.
struct KeptWalk {
    float step = 0.0f;
    bool started = false;
    std::vector<WalkCycle::Point> points;
};
thread_local KeptWalk kept;

}  // namespace

WalkCycle::Point WalkCycle::Next(float step, uint32_t steps, float phase) {
    if (steps == 0) return Advance(phase, step);
    KeptWalk& k = kept;
    const size_t i = steps - 1;
    if (i == 0 && SameFloat(phase, 0.0f) && (!k.started || !SameFloat(k.step, step))) {
        k.step = step;
        k.started = true;
        k.points.clear();
        k.points.reserve(kKeptSteps);
    }
    // A kept point holds only for a walk that went through the kept points before it.
    if (!k.started || !SameFloat(k.step, step) || i > k.points.size() || i >= kKeptSteps ||
        !SameFloat(phase, i == 0 ? 0.0f : k.points[i - 1].phase))
        return Advance(phase, step);
    if (i == k.points.size()) k.points.push_back(Advance(phase, step));
    return k.points[i];
}

}  // namespace engine
