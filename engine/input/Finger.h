#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One finger on the screen (or the mouse's left button), the same record from down to up.
// Positions are pixels with the origin at the bottom-left of the screen.
class Finger {
public:
    // Scaled movement is measured against a screen of this many pixels in height, so a swipe
    // over the same share of the screen gives the same value on every device.
    static constexpr float ReferenceHeight = 960.0f;

    Finger(int index, Vector2 position, bool overGui);

    int Index() const { return index_; }
    Vector2 ScreenPosition() const { return position_; }
    Vector2 StartScreenPosition() const { return start_; }
    // Movement in pixels since the previous update.
    Vector2 ScreenDelta() const { return delta_; }
    // ScreenDelta() * ReferenceHeight / the screen's height in pixels.
    Vector2 ScaledDelta() const;
    // Whether the current / the first position is over an element of the screen UI.
    bool IsOverGui() const { return overGui_; }
    bool StartedOverGui() const { return startedOverGui_; }
    // Seconds of world time since the finger went down.
    float Age() const { return age_; }

private:
    friend class FingerInput;

    int index_;
    Vector2 position_;
    Vector2 start_;
    Vector2 lastUpdate_;
    Vector2 delta_;
    float age_ = 0;
    bool overGui_;
    bool startedOverGui_;
    bool lifted_ = false;
};

}  // namespace engine
