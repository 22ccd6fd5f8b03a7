/*
 * Turns the chained building calls into steps stored by TweenService, which does the checking and
 * later plays them.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenService.h"

namespace engine {

TweenSequence& TweenSequence::Append(TweenHandle tween) {
    if (TweenService* service = TweenService::Find()) service->AddToSequence(*this, tween, false);
    return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle tween) {
    if (TweenService* service = TweenService::Find()) service->AddToSequence(*this, tween, true);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (TweenService* service = TweenService::Find()) {
        TweenService::Step step;
        // An empty callback becomes one that does nothing: a step without a callback counts as a
        // tween step, and a following Join would land in it.
        step.callback = callback ? std::move(callback) : [] {};
        service->AddStep(*this, std::move(step));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    TweenService* service = TweenService::Find();
    if (!service || !service->IsActive(*this)) return *this;
    TweenService::Member wait = service->Allocate(TweenService::Kind::Interval);
    service->Get(wait)->duration = seconds > 0.0f ? seconds : 0.0f;
    TweenHandle handle(wait.index, wait.serial);
    // An interval is not in the service's running list, so if the sequence refuses it, nothing
    // else would release it.
    if (!service->AddToSequence(*this, handle, false)) service->Kill(handle, false);
    return *this;
}

}  // namespace engine
