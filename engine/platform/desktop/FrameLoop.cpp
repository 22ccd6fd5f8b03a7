#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"

namespace engine {

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finished, bool pace,
                    std::function<void(bool)>) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const Clock::time_point start = Clock::now();
        if (!frame()) break;
        const int fps = Application::TargetFrameRate();
        if (!pace || fps <= 0) continue;
        const auto wait = std::chrono::duration<double>(1.0 / fps) - (Clock::now() - start);
        // Sleeping less than a millisecond oversleeps more often than it helps.
        if (wait > std::chrono::milliseconds(1))
            std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
    }
    if (finished) finished();
}

bool FrameLoop::PacedByDisplay() {
    // A swap without vertical sync (offscreen, or the driver's choice) does not wait.
    return false;
}

}  // namespace engine
