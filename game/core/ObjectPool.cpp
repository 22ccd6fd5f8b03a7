/*
 * Hands out idle objects from the back of a list and puts returned ones there, calling the owner's
 * callbacks at each change. countAll_ rises when an object is created, and falls when an idle one
 * proves destroyed or a full pool turns one away.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

#include "game/core/IPoolable.h"

namespace game {

ObjectPool::ObjectPool(Callbacks callbacks, int defaultCapacity, int maxSize)
    : callbacks_(std::move(callbacks)), maxSize_(std::max(1, maxSize)) {
    // This reserves room but creates no objects. A negative capacity becomes 0, since the cast to
    // size_t would make it huge.
    idle_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
}

IPoolable* ObjectPool::Resolve(const engine::Handle<engine::Behaviour>& handle) {
    return dynamic_cast<IPoolable*>(handle.Get());
}

int ObjectPool::CountInactive() const {
    // Only IPoolable scripts are ever kept, so a live handle is enough: no cast per object.
    return static_cast<int>(std::count_if(idle_.begin(), idle_.end(), [](const auto& h) { return bool(h); }));
}

IPoolable* ObjectPool::Get() {
    IPoolable* object = nullptr;
    // If idle_ holds A and then a destroyed B, B is dropped, countAll_ falls by one and A is
    // handed out.
    while (!object && !idle_.empty()) {
        object = Resolve(idle_.back());
        idle_.pop_back();
        if (!object) --countAll_;  // destroyed while idle: the pool forgets it
    }
    if (!object) {
        object = callbacks_.create ? callbacks_.create() : nullptr;
        if (!object) return nullptr;
        ++countAll_;
    }
    if (callbacks_.onTake) callbacks_.onTake(*object, *this);
    return object;
}

void ObjectPool::Release(IPoolable& object) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(&object);
    if (!behaviour) return;
    engine::Handle<engine::Behaviour> handle(behaviour);
    if (std::find(idle_.begin(), idle_.end(), handle) != idle_.end()) {
        if (callbacks_.onReturnedTwice) callbacks_.onReturnedTwice(object);
        return;
    }
    // Runs before the limit is checked, so an object that finds the pool full gets onReturn and
    // then onDestroy.
    if (callbacks_.onReturn) callbacks_.onReturn(object);
    if (CountInactive() < maxSize_) {
        idle_.push_back(handle);
    } else {
        --countAll_;
        if (callbacks_.onDestroy) callbacks_.onDestroy(object);
    }
}

}  // namespace game
