/*
 * Carries the window's position, size and full-screen state from one run to the next through a
 * small file. Restore applies the saved place, Track notes the current one, and Remember writes it
 * out. They share windowed_, which holds the last rectangle seen outside full screen, so that
 * leaving full screen or restarting has a normal size to return to.
 */
#include "engine/platform/WindowPlacement.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Fullscreen(SDL_Window* window) {
    // The desktop flag includes SDL's plain full-screen bit, so this is true for either kind of
    // full screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Whether enough of the rectangle lies on one display to grab it by its title bar.
bool OnADisplay(const WindowPlacement::Place& p) {
    constexpr int kGrab = 48;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayUsableBounds(i, &d) != 0) continue;
        // Overlap along one axis, negative when the two lie apart. A window at x 1900, 800 wide,
        // on a display spanning 0 to 1920 gives 1920 - 1900 = 20, below kGrab, so it does not
        // count.
        const int w = std::min(p.x + p.width, d.x + d.w) - std::max(p.x, d.x);
        const int h = std::min(p.y + p.height, d.y + d.h) - std::max(p.y, d.y);
        if (w >= kGrab && h >= kGrab) return true;
    }
    return false;
}

}  // namespace

void WindowPlacement::Restore(SDL_Window* window, bool keepSize) {
    // Done before any early return, so Remember has a place to write even when no file could be
    // read.
    Track(window);
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    Place p;
    if (!Read(text.str(), p)) {
        Log::Debug("Window placement in " + file_ +
                   " is not one this program wrote; the window opens centred");
        return;
    }
    // The present size replaces the saved one before the display check, so the check judges the
    // rectangle that will be used.
    if (keepSize) {
        SDL_GetWindowSize(window, &p.width, &p.height);
    }
    if (!OnADisplay(p)) return;  // the display it was on is gone: stay centred
    SDL_SetWindowSize(window, p.width, p.height);
    SDL_SetWindowPosition(window, p.x, p.y);
    Track(window);
    // Overrides what Track just read back with the place asked for, in case the window system has
    // not applied it yet.
    windowed_ = {p.x, p.y, p.width, p.height, false};
    if (p.fullScreen) ToggleFullScreen(window);
}

void WindowPlacement::Track(SDL_Window* window) {
    // A full-screen window reports the display's rectangle, which must not overwrite the windowed
    // one.
    if (Fullscreen(window)) return;
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.width, &windowed_.height);
    known_ = true;
}

void WindowPlacement::ToggleFullScreen(SDL_Window* window) {
    Track(window);
    const bool full = !Fullscreen(window);
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Full screen: ") + SDL_GetError());
}

void WindowPlacement::Remember(SDL_Window* window) const {
    if (file_.empty() || !known_) return;
    Place p = windowed_;
    p.fullScreen = Fullscreen(window);
    // Written beside and renamed over, so that a run killed while writing leaves the last one.
    const std::string temp = file_ + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Write(p);
        if (!out) {
            Log::Warning("Cannot remember the window's place in " + file_);
            return;
        }
    }
    // With an error code the rename reports failure here instead of throwing.
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) Log::Warning("Cannot remember the window's place in " + file_ + ": " + ec.message());
}

}  // namespace engine
