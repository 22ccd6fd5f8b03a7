#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace app {

// Writes new keys into the empty key fields (TypeBuilder::KeyField) of designer data files.
// Only the empty string (or the missing field) is replaced; every other byte of a file stays
// as it was, comments and layout included.
class KeyFiller {
public:
    struct Filled {
        std::string file;  // relative to the folder
        int keys = 0;
    };
    struct Result {
        std::vector<Filled> filled;
        engine::DataErrors errors;  // files that could not be read, scanned or written
    };

    // `newKey` makes one key (a fresh GUID in the program).
    explicit KeyFiller(std::function<std::string()> newKey) : newKey_(std::move(newKey)) {}

    // Every .json file below `folder`.
    Result FillFolder(const std::string& folder);
    // One document's text; false (and `error`) when it is not JSON this scanner can follow.
    bool FillText(std::string& text, int& keys, std::string& error);

private:
    std::function<std::string()> newKey_;
};

// A random GUID (version 4) in its 36-character lowercase form, from the system's entropy.
std::string NewGuid();

}  // namespace app
