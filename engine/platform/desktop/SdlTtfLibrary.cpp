// The SDL_ttf functions the engine calls, each forwarding to libSDL2_ttf opened at first use.

#include "engine/platform/Libraries.h"

#include <SDL2/SDL_ttf.h>

#include "engine/platform/desktop/SharedLibrary.h"

namespace {

// Separate from the SDL2 object, so SDL_ttf is opened only when a font function or SdlTtfAvailable
// first needs it.
engine::SharedLibrary& Ttf() {
    static engine::SharedLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

template <auto F>
decltype(F) Real(const char* name) {
    return engine::SharedLibrary::Real<F>(Ttf(), name);
}

}  // namespace

// A false result must keep the caller from the TTF functions below, which abort without the
// library.
bool engine::SdlTtfAvailable(std::string* error) {
    return Ttf().Available(error);
}

extern "C" {

int TTF_Init(void) {
    return Real<TTF_Init>(__func__)();
}

void TTF_Quit(void) {
    Real<TTF_Quit>(__func__)();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    return Real<TTF_OpenFont>(__func__)(file, ptsize);
}

// Fonts must be closed before TTF_Quit.
void TTF_CloseFont(TTF_Font* font) {
    Real<TTF_CloseFont>(__func__)(font);
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
    Real<TTF_SetFontWrappedAlign>(__func__)(font, align);
}

// Returns a new surface the caller frees with SDL_FreeSurface, or null on failure. wrapLength is
// in pixels; 0 breaks lines only at newlines.
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg,
                                            Uint32 wrapLength) {
    return Real<TTF_RenderUTF8_Blended_Wrapped>(__func__)(font, text, fg, wrapLength);
}

}  // extern "C"
