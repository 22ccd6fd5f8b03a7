#pragma once

#include <cstddef>

#include "engine/core/BlockPool.h"

namespace engine {

// What a tween animates. The service owns the timing (delay, loops, ease) and tells the driver
// when to read its start value and which eased progress to show.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // A driver too large for its tween's record is reused like the record.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* driver, std::size_t size) noexcept { BlockPool::Give(driver, size); }
    // Called once, when the tween starts (after its delay): read the start value here.
    virtual void Begin() = 0;
    // Shows eased progress (0 at the start value, exactly 1 at the end value; may overshoot).
    virtual void Apply(float progress, bool snapping) = 0;
};

}  // namespace engine
