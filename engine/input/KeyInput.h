#pragma once

#include <vector>

#include "engine/core/WorldService.h"

namespace engine {

class World;

// The keys a desktop player reaches for beside the touch screen: the window knows the keyboard.
enum class Key { Escape, PageUp, PageDown, Home, End, Up, Down };

// The world's keys and mouse wheel. The window (or a test) reports presses and wheel notches
// through the Inject calls; they are queued and in the next Input phase become this frame's,
// which the game's scripts read in their updates. Nothing carries into the frame after.
class KeyInput : public WorldService {
public:
    explicit KeyInput(World& /*world*/) {}

    void InjectKey(Key key);
    // Notches of the wheel: positive when it turns away from the player (scrolling up).
    void InjectWheel(float notches);

    // Whether the key was pressed since the frame before (once per press, repeats included).
    bool Pressed(Key key) const;
    // The wheel's notches since the frame before.
    float Wheel() const { return wheel_; }

    void OnPhase(FramePhase phase) override;

private:
    std::vector<Key> queuedKeys_;
    float queuedWheel_ = 0.0f;
    std::vector<Key> keys_;
    float wheel_ = 0.0f;
};

}  // namespace engine
