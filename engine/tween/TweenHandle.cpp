/*
 * Passes each call on to the current world's TweenService, which matches the handle's index and
 * serial against its records first. With no service, or a handle whose tween has ended, the call
 * therefore changes nothing. Ease and snapping go into the record that every frame reads, the
 * other settings into its Details.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenService* service = TweenService::Find();
    return service && service->IsActive(*this);
}

void TweenHandle::Kill(bool complete) {
    if (TweenService* service = TweenService::Find()) service->Kill(*this, complete);
}

void TweenHandle::Complete() {
    Kill(true);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    TweenService* service = TweenService::Find();
    if (auto* r = service ? service->Get(*this) : nullptr) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TweenService* service = TweenService::Find();
    if (!service || !service->Get(*this)) return *this;
    // Once started, `elapsed` counts play time instead of the wait, so a new delay would have
    // nothing to be measured against.
    if (TweenService::Details& d = service->DetailsOf(index_); !d.started) d.delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count) {
    TweenService* service = TweenService::Find();
    if (!service || !service->Get(*this)) return *this;
    if (service->DetailsOf(index_).kind == TweenService::Kind::Sequence)
        Log::Warning("A sequence plays once; SetLoops ignored");
    else
        service->DetailsOf(index_).loops = count;
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    TweenService* service = TweenService::Find();
    if (auto* r = service ? service->Get(*this) : nullptr) r->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    TweenService* service = TweenService::Find();
    if (service && service->Get(*this)) service->DetailsOf(index_).onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
