#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// An ordered chain of steps: each appended tween or callback starts when the step before it
// ends; a joined tween runs beside the last appended one, and their step ends with the later.
// Kill and Complete act on the whole chain (Complete finishes every remaining step in order).
// A tween put into a sequence is driven by it from then on: Kill or Complete on the tween's own
// handle is ignored with a warning, and it must not have advanced yet.
// A sequence plays once (SetLoops is ignored with a warning) and ends silently, like a tween,
// when it reaches a tween whose target is gone.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    TweenSequence& Append(TweenHandle tween);
    TweenSequence& Join(TweenHandle tween);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& AppendInterval(float seconds);

private:
    friend class TweenService;
    TweenSequence(uint32_t index, uint32_t serial) : TweenHandle(index, serial) {}
};

}  // namespace engine
