/*
 * Takes an exclusive flock on a file without waiting, and returns false only when another holder
 * has it; a file that cannot be opened or locked counts as success.
 */
#include "engine/platform/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool SaveFileLock::Acquire(const std::string& path) {
    Release();
    handle_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access.
    if (handle_ < 0) handle_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle_ < 0) return true;
    if (flock(handle_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return true;  // no locks on this file system: go on without
    Release();
    return false;
}

void SaveFileLock::Release() {
    if (handle_ >= 0) close(handle_);
    handle_ = -1;
}

}  // namespace engine
