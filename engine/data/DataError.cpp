/*
 * Joins an error's parts into one line, skipping an empty path.
 */
#include "engine/data/DataError.h"

namespace engine {

std::string DataError::ToString() const {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    return out + ": " + message;
}

}  // namespace engine
