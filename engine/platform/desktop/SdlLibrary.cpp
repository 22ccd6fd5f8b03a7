// The SDL functions the engine calls, each forwarding to libSDL2 opened at first use.

#include "engine/platform/Libraries.h"

#include <SDL2/SDL.h>

#include "engine/platform/desktop/SharedLibrary.h"

namespace {

// One object serves the whole file, built on the first call; the language runs that initialisation
// once even when several threads arrive together. Building it only stores the soname: the library
// is opened by Available() or by the first function lookup.
engine::SharedLibrary& Sdl() {
    static engine::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}

// Taking the function as a template argument gives each SDL function its own instantiation, and so
// its own static pointer in SharedLibrary::Real. The symbol is looked up on the first call and
// later calls reuse the pointer.
template <auto F>
decltype(F) Real(const char* name) {
    return engine::SharedLibrary::Real<F>(Sdl(), name);
}

}  // namespace

// Ask this before the first forwarded call: a forwarder that finds no library prints a message and
// aborts, while this returns false and fills in the error.
bool engine::SdlAvailable(std::string* error) {
    return Sdl().Available(error);
}

extern "C" {

// In an extern "C" function __func__ is exactly the exported symbol, here "SDL_GetError", so a
// forwarder's name must match SDL's. dlsym gets the library's own handle and so finds SDL's
// definition, not this one; the call does not recurse.
const char* SDL_GetError(void) {
    return Real<SDL_GetError>(__func__)();
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    return Real<SDL_SetHint>(__func__)(name, value);
}

// SDL counts initialisations per subsystem, so each success (0) needs one matching
// SDL_QuitSubSystem; a negative result leaves the reason in SDL_GetError.
int SDL_InitSubSystem(Uint32 flags) {
    return Real<SDL_InitSubSystem>(__func__)(flags);
}

void SDL_QuitSubSystem(Uint32 flags) {
    // Clean-up calls open the library too: where it cannot be loaded this aborts instead of doing
    // nothing, so call it only after a successful start.
    Real<SDL_QuitSubSystem>(__func__)(flags);
}

const char* SDL_GetCurrentVideoDriver(void) {
    return Real<SDL_GetCurrentVideoDriver>(__func__)();
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Real<SDL_CreateWindow>(__func__)(title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
    Real<SDL_DestroyWindow>(__func__)(window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    Real<SDL_GetWindowSize>(__func__)(window, w, h);
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    return Real<SDL_GetWindowFlags>(__func__)(window);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    Real<SDL_SetWindowSize>(__func__)(window, w, h);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    Real<SDL_SetWindowMinimumSize>(__func__)(window, min_w, min_h);
}

void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
    Real<SDL_GetWindowPosition>(__func__)(window, x, y);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
    Real<SDL_SetWindowPosition>(__func__)(window, x, y);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return Real<SDL_SetWindowFullscreen>(__func__)(window, flags);
}

int SDL_GetNumVideoDisplays(void) {
    return Real<SDL_GetNumVideoDisplays>(__func__)();
}

// 0 means the rectangle was filled in; WindowPlacement skips a display on any other result.
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return Real<SDL_GetDisplayUsableBounds>(__func__)(displayIndex, rect);
}

void SDL_DisableScreenSaver(void) {
    Real<SDL_DisableScreenSaver>(__func__)();
}

void SDL_EnableScreenSaver(void) {
    Real<SDL_EnableScreenSaver>(__func__)();
}

// A null path lets SDL choose the platform's default OpenGL library.
int SDL_GL_LoadLibrary(const char* path) {
    return Real<SDL_GL_LoadLibrary>(__func__)(path);
}

// Attributes act on windows and contexts created afterwards, so set them before SDL_CreateWindow.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    return Real<SDL_GL_SetAttribute>(__func__)(attr, value);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    return Real<SDL_GL_CreateContext>(__func__)(window);
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    Real<SDL_GL_DeleteContext>(__func__)(context);
}

int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    return Real<SDL_GL_MakeCurrent>(__func__)(window, context);
}

int SDL_GL_SetSwapInterval(int interval) {
    return Real<SDL_GL_SetSwapInterval>(__func__)(interval);
}

// Pixels, which on a high-density display can outnumber the units SDL_GetWindowSize reports.
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    Real<SDL_GL_GetDrawableSize>(__func__)(window, w, h);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    Real<SDL_GL_SwapWindow>(__func__)(window);
}

// Returns 1 with an event taken off the queue, 0 when the queue is empty.
int SDL_PollEvent(SDL_Event* event) {
    return Real<SDL_PollEvent>(__func__)(event);
}

// Ticks mean nothing alone: divide a difference by SDL_GetPerformanceFrequency, so 500 ticks at
// 1000 per second are 0.5 s.
Uint64 SDL_GetPerformanceCounter(void) {
    return Real<SDL_GetPerformanceCounter>(__func__)();
}

Uint64 SDL_GetPerformanceFrequency(void) {
    return Real<SDL_GetPerformanceFrequency>(__func__)();
}

void SDL_Delay(Uint32 ms) {
    Real<SDL_Delay>(__func__)(ms);
}

// The result is a new surface and the source stays alive, so each needs its own SDL_FreeSurface.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    return Real<SDL_ConvertSurfaceFormat>(__func__)(src, pixel_format, flags);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    Real<SDL_FreeSurface>(__func__)(surface);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    return Real<SDL_RWFromFile>(__func__)(file, mode);
}

// A nonzero freesrc closes the stream for the caller, on failure too. The samples returned in
// audio_buf are released with SDL_FreeWAV.
SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf,
                              Uint32* audio_len) {
    return Real<SDL_LoadWAV_RW>(__func__)(src, freesrc, spec, audio_buf, audio_len);
}

void SDL_FreeWAV(Uint8* audio_buf) {
    Real<SDL_FreeWAV>(__func__)(audio_buf);
}

// Returns 1 when a conversion is needed, 0 when the formats already agree and a negative number on
// error. The caller then allocates cvt->buf with len * len_mult bytes, since the conversion runs
// in place and may grow the data.
int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                      SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate) {
    return Real<SDL_BuildAudioCVT>(__func__)(cvt, src_format, src_channels, src_rate, dst_format,
                                             dst_channels, dst_rate);
}

int SDL_ConvertAudio(SDL_AudioCVT* cvt) {
    return Real<SDL_ConvertAudio>(__func__)(cvt);
}

int SDL_NumHaptics(void) {
    return Real<SDL_NumHaptics>(__func__)();
}

SDL_Haptic* SDL_HapticOpen(int device_index) {
    return Real<SDL_HapticOpen>(__func__)(device_index);
}

void SDL_HapticClose(SDL_Haptic* haptic) {
    Real<SDL_HapticClose>(__func__)(haptic);
}

int SDL_HapticRumbleSupported(SDL_Haptic* haptic) {
    return Real<SDL_HapticRumbleSupported>(__func__)(haptic);
}

// Must succeed before SDL_HapticRumblePlay is used on the device.
int SDL_HapticRumbleInit(SDL_Haptic* haptic) {
    return Real<SDL_HapticRumbleInit>(__func__)(haptic);
}

int SDL_HapticRumblePlay(SDL_Haptic* haptic, float strength, Uint32 length) {
    return Real<SDL_HapticRumblePlay>(__func__)(haptic, strength, length);
}

int SDL_NumJoysticks(void) {
    return Real<SDL_NumJoysticks>(__func__)();
}

SDL_bool SDL_IsGameController(int joystick_index) {
    return Real<SDL_IsGameController>(__func__)(joystick_index);
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    return Real<SDL_GameControllerOpen>(__func__)(joystick_index);
}

void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    Real<SDL_GameControllerClose>(__func__)(gamecontroller);
}

SDL_bool SDL_GameControllerHasRumble(SDL_GameController* gamecontroller) {
    return Real<SDL_GameControllerHasRumble>(__func__)(gamecontroller);
}

// Motor strengths run from 0 to 65535, unlike the 0..1 float of SDL_HapticRumblePlay; a new call
// replaces the rumble in progress.
int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                             Uint16 high_frequency_rumble, Uint32 duration_ms) {
    return Real<SDL_GameControllerRumble>(__func__)(gamecontroller, low_frequency_rumble,
                                                    high_frequency_rumble, duration_ms);
}

}  // extern "C"
