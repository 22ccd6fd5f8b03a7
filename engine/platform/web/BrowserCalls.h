#pragma once

// The browser functions of the web back ends, defined in BrowserCalls.js (linked into the page
// as an emscripten JavaScript library).
extern "C" {

// The NFD form of UTF-8 text with its non-spacing marks left out, in memory the caller frees.
char* storeys_decomposed_without_marks(const char* text);

}
