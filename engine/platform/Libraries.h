#pragma once

#include <string>

namespace engine {

// Whether the libraries that portable engine code calls can be used. A platform may open them at
// first use (the desktop does, so that a run which never needs one never maps it and what it pulls
// in); false then comes with one error naming the library. Callers ask before their first call.

// libSDL2: a window, haptics, an image or a sound file read through SDL.
bool SdlAvailable(std::string* error);
// libSDL2_ttf: the first font.
bool SdlTtfAvailable(std::string* error);

}  // namespace engine
