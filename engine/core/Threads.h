#pragma once

namespace engine {

// Whether this build can start threads. The browser build runs on the page's one thread, so
// that any static host can serve it (threads there need cross-origin isolation): work that the
// desktop shares out to threads is done in place there, by the caller.
constexpr bool ThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace engine
