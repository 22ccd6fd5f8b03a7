#include "engine/platform/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/platform/web/BrowserCalls.h"

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
    std::function<void(bool)> paused;
    bool drawn = false;
};

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const bool going = loop->frame();
    if (!loop->drawn) {
        loop->drawn = true;
        storeys_first_frame();
    }
    if (going) return;
    emscripten_cancel_main_loop();
    if (loop->finished) loop->finished();
}

// The page stops its animation frames while hidden, so the game hears of it here, at once: it
// pauses, its sound stops and its save is copied before the browser may close the page.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const bool hidden = event->hidden != 0;
    if (loop->paused) loop->paused(hidden);
    storeys_page_hidden(hidden);
    return EM_FALSE;
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finished, bool,
                    std::function<void(bool)> paused) {
    // Kept for the page's life: the browser calls Step from its animation frames, at the
    // display's rate, after this returns.
    auto* loop = new Loop{std::move(frame), std::move(finished), std::move(paused)};
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop_arg(Step, loop, 0, EM_FALSE);
}

bool FrameLoop::PacedByDisplay() {
    return true;
}

}  // namespace engine
