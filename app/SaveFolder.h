#pragma once

#include <string>

#include "app/AppOptions.h"

namespace app {

// Where the save lives when the command line names no folder: $STOREYS_DATA_DIR, else
// $XDG_DATA_HOME/storeys, else $HOME/.local/share/storeys. XDG_DATA_HOME and HOME count only
// as absolute paths (a relative one would put the save wherever the game is started from).
// Without a usable HOME the home folder the system keeps for the user stands in for it, and the
// game says so; without that either there is no save folder, and the game says why.
struct SaveFolder {
    std::string folder;  // empty when none could be found
    std::string notice;  // said once at start when the folder is not the usual one, and why
    std::string error;   // why there is none

    // `accountHome` is the user's home folder in the system's user list (empty when unknown).
    static SaveFolder Find(EnvLookup environment, const std::string& accountHome);
    // The running user's home folder in the system's user list; empty when it has none.
    static std::string AccountHome();
};

}  // namespace app
