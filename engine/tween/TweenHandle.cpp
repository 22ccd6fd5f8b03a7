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
    if (auto* r = service ? service->Get(*this) : nullptr; r && !r->started) r->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count) {
    TweenService* service = TweenService::Find();
    auto* r = service ? service->Get(*this) : nullptr;
    if (!r) return *this;
    if (r->kind == TweenService::Kind::Sequence)
        Log::Warning("A sequence plays once; SetLoops ignored");
    else
        r->loops = count;
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    TweenService* service = TweenService::Find();
    if (auto* r = service ? service->Get(*this) : nullptr) r->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    TweenService* service = TweenService::Find();
    if (auto* r = service ? service->Get(*this) : nullptr) r->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
