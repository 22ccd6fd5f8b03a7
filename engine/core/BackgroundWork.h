#pragma once

#include <functional>
#include <thread>

namespace engine {

// Runs work beside the caller: on a thread of its own where the build has threads, else at once,
// before the constructor returns. Destroying it waits for the work to end.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

private:
    std::thread thread_;
};

}  // namespace engine
