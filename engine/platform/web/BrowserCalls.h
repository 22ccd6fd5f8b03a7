#pragma once

// The browser functions of the web back ends, defined in BrowserCalls.js (linked into the page
// as an emscripten JavaScript library).
extern "C" {

// The NFD form of UTF-8 text with its non-spacing marks left out, in memory the caller frees.
char* storeys_decomposed_without_marks(const char* text);
// navigator.vibrate with `count` on and off times in milliseconds; nothing where it is missing.
void storeys_vibrate(const int* times, int count);
// navigator.onLine.
bool storeys_online(void);
// One line on the browser's console: level 0 log, 1 warning, 2 error.
void storeys_console(int level, const char* text);
// Copies the save folder to IndexedDB (page.js coalesces copies asked for during one).
void storeys_sync_save(void);
// Why the browser keeps no save for the page, in memory the caller frees; null when it does.
char* storeys_save_refused(void);
// Stops the page's sound while it is hidden and copies the save at once; starts the sound again
// when it is shown.
void storeys_page_hidden(bool hidden);
// Marks the time of the first frame drawn, for the page's start-up figures.
void storeys_first_frame(void);
// The name of the driver under the current WebGL context (WEBGL_debug_renderer_info), in memory
// the caller frees; null where the browser does not tell.
char* storeys_graphics_driver(void);
// The viewport's safe-area insets (env(safe-area-inset-*)) in CSS pixels.
void storeys_screen_insets(float* top, float* right, float* bottom, float* left);
}
