#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Multicast action with C# delegate semantics:
// - Add appends a subscription; the same one may be added more than once.
// - Remove takes out the last subscription with the same owner and the same method.
// - Invoke calls the subscriptions present when it starts, in order; adding or removing
//   during the call changes only later invocations.
// A subscription whose owner is an engine object is skipped once that object is destroyed,
// so a forgotten Remove never calls into freed memory.
template <class... Args>
class Action {
public:
    template <class C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Mutate([&](std::vector<Subscription>& subs) { subs.push_back(MakeSub(owner, method)); });
    }
    template <class C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        RemoveMatching(MakeSub(owner, method));
    }
    void Add(void (*function)(Args...)) {
        Mutate([&](std::vector<Subscription>& subs) { subs.push_back(MakeSub(function)); });
    }
    void Remove(void (*function)(Args...)) { RemoveMatching(MakeSub(function)); }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Subscription>> snapshot = subs_;
        if (!snapshot) return;
        for (const Subscription& s : *snapshot) {
            if (!s.ownerId.IsNull() && Object::Find(s.ownerId) == nullptr) continue;
            s.target->Call(s.owner, args...);
        }
    }

    bool HasListeners() const { return subs_ && !subs_->empty(); }
    size_t Count() const { return subs_ ? subs_->size() : 0; }
    void Clear() { subs_.reset(); }

private:
    struct Target {
        virtual ~Target() = default;
        virtual bool Same(const Target& other) const = 0;
        virtual void Call(void* owner, Args... args) const = 0;
    };
    template <class C>
    struct MethodTarget final : Target {
        explicit MethodTarget(void (C::*m)(Args...)) : method(m) {}
        bool Same(const Target& other) const override {
            auto* o = dynamic_cast<const MethodTarget*>(&other);
            return o && o->method == method;
        }
        void Call(void* owner, Args... args) const override { (static_cast<C*>(owner)->*method)(args...); }
        void (C::*method)(Args...);
    };
    struct FunctionTarget final : Target {
        explicit FunctionTarget(void (*f)(Args...)) : function(f) {}
        bool Same(const Target& other) const override {
            auto* o = dynamic_cast<const FunctionTarget*>(&other);
            return o && o->function == function;
        }
        void Call(void*, Args... args) const override { function(args...); }
        void (*function)(Args...);
    };
    struct Subscription {
        void* owner = nullptr;
        ObjectId ownerId;
        std::shared_ptr<const Target> target;
    };

    template <class C>
    static Subscription MakeSub(C* owner, void (C::*method)(Args...)) {
        Subscription s;
        s.owner = owner;
        if constexpr (std::is_base_of_v<Object, C>) {
            if (owner) s.ownerId = static_cast<const Object*>(owner)->Id();
        }
        s.target = std::make_shared<MethodTarget<C>>(method);
        return s;
    }
    static Subscription MakeSub(void (*function)(Args...)) {
        Subscription s;
        s.target = std::make_shared<FunctionTarget>(function);
        return s;
    }

    template <class F>
    void Mutate(F&& change) {
        auto next = subs_ ? std::make_shared<std::vector<Subscription>>(*subs_)
                          : std::make_shared<std::vector<Subscription>>();
        change(*next);
        subs_ = std::move(next);
    }

    void RemoveMatching(const Subscription& key) {
        if (!subs_) return;
        for (size_t i = subs_->size(); i-- > 0;) {
            const Subscription& s = (*subs_)[i];
            if (s.owner == key.owner && s.target->Same(*key.target)) {
                Mutate([i](std::vector<Subscription>& subs) {
                    subs.erase(subs.begin() + static_cast<long>(i));
                });
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Subscription>> subs_;
};

}  // namespace engine
