#pragma once

#include <string>

namespace engine {

// libSDL2 is opened when a window, haptics or an SDL image or sound is first needed. False with one
// error naming the library when it cannot be loaded; callers ask before their first SDL call.
bool SdlAvailable(std::string* error);

}  // namespace engine
