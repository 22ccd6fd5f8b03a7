#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

// Refers to one tween or sequence of the current world's TweenService. It stays safe to use
// after the tween has ended: it then reads inactive and every call does nothing.
// Settings are meant to be chained right after creation: the tween reads them when it first
// advances, so SetDelay after the tween started changes nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    // Stops where it is; with complete=true it behaves as Complete().
    void Kill(bool complete = false);
    // Jumps to the end value and runs the completion callback.
    void Complete();
    // Forgets the tween without touching it.
    void Reset() { *this = TweenHandle(); }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Number of plays (0 and 1 play once); -1 plays forever. Each loop restarts from the start
    // value read when the tween started; the delay comes only before the first.
    TweenHandle& SetLoops(int count);
    // Rounds every written component to a whole number.
    TweenHandle& SetSnapping(bool snapping);
    TweenHandle& OnComplete(std::function<void()> callback);

    uint32_t Index() const { return index_; }
    uint32_t Serial() const { return serial_; }
    bool operator==(const TweenHandle&) const = default;

protected:
    friend class TweenService;
    friend class TweenSequence;
    TweenHandle(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}

private:
    uint32_t index_ = 0;
    uint32_t serial_ = 0;  // 0 never names a tween
};

}  // namespace engine
