#pragma once

namespace engine {

// What a tween animates. The service owns the timing (delay, loops, ease) and tells the driver
// when to read its start value and which eased progress to show.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Called once, when the tween starts (after its delay): read the start value here.
    virtual void Begin() = 0;
    // Shows eased progress (0 at the start value, exactly 1 at the end value; may overshoot).
    virtual void Apply(float progress, bool snapping) = 0;
};

}  // namespace engine
