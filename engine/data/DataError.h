#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem in a designer data file: the file, the JSON path in it, and what is wrong.
struct DataError {
    std::string file;
    std::string path;
    std::string message;

    // "file: /json/path: message"
    std::string ToString() const;
};

using DataErrors = std::vector<DataError>;

}  // namespace engine
