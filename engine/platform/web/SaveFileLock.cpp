#include "engine/platform/SaveFileLock.h"

namespace engine {

// The page's file system belongs to this page alone: there is no other process to keep out.
bool SaveFileLock::Acquire(const std::string&) {
    return true;
}

void SaveFileLock::Release() {}

}  // namespace engine
