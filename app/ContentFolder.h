#pragma once

#include <string>

namespace app {

// Where the designer data is, in this order: the command line (--content-dir, or the folder given
// to validate-data), $STOREYS_CONTENT_DIR, share/storeys of the prefix the program is installed
// in, and the data/ folder of the source tree it was built from. A folder that the command line
// or the environment names must exist: the game never quietly plays other data instead.
struct ContentFolder {
    std::string fromCommandLine;  // empty when not given
    std::string fromEnvironment;  // $STOREYS_CONTENT_DIR; empty when unset
    std::string installed;        // empty when the program's own path is unknown
    std::string sourceTree;

    struct Result {
        std::string folder;
        std::string error;  // empty when `folder` was found
    };
    Result Find() const;

    // The installed data folder of the program at `executable`: `fromBin` taken from its folder.
    static std::string Installed(const std::string& executable, const std::string& fromBin);
    // The running program's own path, or empty when the system does not tell it.
    static std::string RunningExecutable();
};

}  // namespace app
