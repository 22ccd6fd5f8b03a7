#pragma once

#include <string>

namespace engine {

// libopenal is opened when a sound device is first opened. False with one error naming the library
// when it cannot be loaded; callers ask before their first al/alc call.
bool OpenAlAvailable(std::string* error);

}  // namespace engine
