#pragma once

#include <functional>

namespace engine {

// Drives the frames of a window, which differs by platform: the desktop runs them back to back and
// returns when they end; a browser calls the frame from its own animation frames and Run returns at
// once. Code after the loop therefore goes in `finished`, never after the call.
class FrameLoop {
public:
    // Calls `frame` once per frame until it returns false, then `finished` once. With `pace` the
    // desktop waits out the rest of each frame at the application's target frame rate; a browser
    // paces by the display in any case.
    static void Run(std::function<bool()> frame, std::function<void()> finished, bool pace);
};

}  // namespace engine
