#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak reference to an engine object: reads as null once the target is destroyed.
// Holding one never keeps the target alive and never dangles.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Handle(T& target) : id_(static_cast<const Object&>(target).Id()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // The target, or null when it is destroyed or was never set. A handle is only ever made
    // from a T, and an id is never given to another object, so a live id is that T.
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return !IsValid(); }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Object::Find(id_)));
    }

private:
    ObjectId id_;
};

}  // namespace engine
