#pragma once

#include <string>

namespace engine {

// libdbus is opened when the desktop notifications first connect to the session bus. False with one
// error naming the library when it cannot be loaded; callers ask before their first dbus call.
bool DbusAvailable(std::string* error);

}  // namespace engine
