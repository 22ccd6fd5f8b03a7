#pragma once

#include <string>

namespace engine {

// Keeps a save file to one process at a time, so that two copies of the game never write one save.
// The desktop holds an exclusive lock on the file itself; where a platform or a file system has no
// such lock, every process may hold it.
class SaveFileLock {
public:
    SaveFileLock() = default;
    ~SaveFileLock() { Release(); }
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // False only when another process holds the file. Without a file there is nothing to hold
    // (opening it will fail and say why), and true.
    bool Acquire(const std::string& path);
    void Release();

private:
    [[maybe_unused]] int handle_ = -1;  // the platform's handle of the held file; some keep none
};

}  // namespace engine
