#include "engine/platform/WindowPlacement.h"

namespace engine {

// The page decides the canvas's size and place, and the browser its full screen.
void WindowPlacement::Restore(SDL_Window* /*window*/, bool /*keepSize*/) {}
void WindowPlacement::Track(SDL_Window* /*window*/) {}
void WindowPlacement::ToggleFullScreen(SDL_Window* /*window*/) {}
void WindowPlacement::Remember(SDL_Window* /*window*/) const {}

}  // namespace engine
