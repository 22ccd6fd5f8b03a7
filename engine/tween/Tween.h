#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Entry points of the current world's tweens (see TweenService for timing and lifetime rules).
class Tween {
public:
    // Tweens a property of `target` from its value at the start to `end` over `duration`
    // seconds. T is float, Vector2, Vector3, Quaternion (slerp) or Color. The getter and setter
    // are called only while `target` is alive: capture Handles, never raw pointers. They are
    // kept as given (any callables), so a frame calls the setter directly; small ones are kept
    // inside the tween's record.
    template <class T, class Getter, class Setter>
    requires std::is_invocable_r_v<T, Getter&> && std::is_invocable_v<Setter&, T>
    static TweenHandle To(Object& target, Getter getter, Setter setter, std::type_identity_t<T> end,
                          float duration) {
        return Service().Emplace<ValueDriver<T, Getter, Setter>>(target, duration, std::move(getter),
                                                                 std::move(setter), end);
    }

    // An empty sequence; fill it with Append, Join and AppendCallback in the same frame.
    static TweenSequence Sequence() { return Service().StartSequence(); }

    // Kills, without completing, every tween of `target`; for a scene object also those of its
    // components. A sequence holding such a tween is killed whole.
    static void Kill(const Object& target) {
        if (TweenService* s = TweenService::Find()) s->KillTarget(target);
    }
    static void KillAll() {
        if (TweenService* s = TweenService::Find()) s->KillAll();
    }

    static TweenService& Service() { return World::Current().Service<TweenService>(); }

private:
    template <class T, class Getter, class Setter>
    class ValueDriver final : public TweenDriver {
    public:
        ValueDriver(Getter getter, Setter setter, T end)
            : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
        void Begin() override { start_ = getter_(); }
        void Apply(float progress, bool snapping) override {
            T v = TweenValue<T>::Lerp(start_, end_, progress);
            if (snapping) [[unlikely]]
                v = TweenValue<T>::Snap(v);
            setter_(v);
        }

    private:
        Getter getter_;
        Setter setter_;
        T start_{};
        T end_;
    };
};

}  // namespace engine
