/*
 * Gives tween tests a float to animate: the tween reads and writes it through a Handle captured by
 * value, and each write is counted as well as stored.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace tweentest {

// A component with one float property to animate.
struct Dial : engine::Component {
    float value = 0.0f;
    int writes = 0;
};

inline engine::TweenHandle TweenDial(Dial& dial, float end, float duration) {
    engine::Handle<Dial> h(dial);
    return engine::Tween::To<float>(
        dial, [h] { return h->value; },
        [h](float v) {
            h->value = v;
            ++h->writes;
        },
        end, duration);
}

}  // namespace tweentest
