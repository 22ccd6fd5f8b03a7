#pragma once

#include <string>

namespace engine {

// libSDL2_ttf is opened when the first font is opened. False with one error naming the library
// when it cannot be loaded; callers ask before their first TTF call.
bool SdlTtfAvailable(std::string* error);

}  // namespace engine
