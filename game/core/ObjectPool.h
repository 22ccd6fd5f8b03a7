#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class IPoolable;

// A last-in-first-out pool of IPoolable scene scripts. Objects are held by handle, so one
// destroyed by someone else is simply forgotten, never touched.
class ObjectPool {
public:
    struct Callbacks {
        std::function<IPoolable*()> create;
        std::function<void(IPoolable&, ObjectPool&)> onTake;
        std::function<void(IPoolable&)> onReturn;
        std::function<void(IPoolable&)> onDestroy;
        // Called instead of keeping an object that is already idle.
        std::function<void(IPoolable&)> onReturnedTwice;
    };

    ObjectPool(Callbacks callbacks, int defaultCapacity, int maxSize);

    // The most recently returned idle object, or a new one; null when creation fails.
    IPoolable* Get();
    void Release(IPoolable& object);

    int CountAll() const { return countAll_; }
    int CountInactive() const;
    int CountActive() const { return countAll_ - CountInactive(); }
    int MaxSize() const { return maxSize_; }

private:
    static IPoolable* Resolve(const engine::Handle<engine::Behaviour>& handle);

    Callbacks callbacks_;
    std::vector<engine::Handle<engine::Behaviour>> idle_;
    int maxSize_;
    int countAll_ = 0;
};

}  // namespace game
