#pragma once

#include <functional>

namespace engine {

// Drives the frames of a window, which differs by platform: the desktop runs them back to back and
// returns when they end; a browser calls the frame from its own animation frames and Run returns at
// once. Code after the loop therefore goes in `finished`, never after the call, and what the
// frames use is kept by the two functions, not by the caller's stack.
class FrameLoop {
public:
    // Calls `frame` once per frame until it returns false, then `finished` once. With `pace` the
    // desktop waits out the rest of each frame at the application's target frame rate; a browser
    // paces by the display in any case.
    // `paused` hears of the application going to the background (true) and coming back (false)
    // where the platform tells between frames: a browser's page hidden and shown. (A desktop
    // window tells through its own events, in a frame.)
    static void Run(std::function<bool()> frame, std::function<void()> finished, bool pace,
                    std::function<void(bool)> paused = {});
    // True where the platform calls frames no faster than the display shows them (a browser's
    // animation frames), so that drawn frames cannot queue up behind the GL.
    static bool PacedByDisplay();
};

}  // namespace engine
