/*
 * Starts a finger with its positions all equal and rescales its movement by screen height.
 */
#include "engine/input/Finger.h"

#include "engine/camera/Screen.h"

namespace engine {

Finger::Finger(int index, Vector2 position, bool overGui)
    : index_(index),
      position_(position),
      start_(position),
      lastUpdate_(position),
      overGui_(overGui),
      startedOverGui_(overGui) {}

Vector2 Finger::ScaledDelta() const {
    // On a screen 1920 pixels high, 10 pixels become 5.
    return delta_ * (ReferenceHeight / static_cast<float>(Screen::Height()));
}

}  // namespace engine
