/*
 * Keeps input in two buffers, so what is injected mid-frame stays unseen until the Input phase
 * swaps it in.
 */
#include "engine/input/KeyInput.h"

#include <algorithm>

namespace engine {

void KeyInput::InjectKey(Key key) {
    queuedKeys_.push_back(key);
}

void KeyInput::InjectWheel(float notches) {
    // Notches add up between phases: 1, 1 and -1 read as 1.
    queuedWheel_ += notches;
}

bool KeyInput::Pressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void KeyInput::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    keys_.swap(queuedKeys_);
    // After the swap this holds the last frame's keys; left in, they would count as pressed again
    // two phases later.
    queuedKeys_.clear();
    wheel_ = queuedWheel_;
    queuedWheel_ = 0.0f;
}

}  // namespace engine
