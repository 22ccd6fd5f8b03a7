/*
 * Hands the work to a new thread or calls it in place.
 */
#include "engine/core/BackgroundWork.h"

#include <utility>

#include "engine/core/Threads.h"

namespace engine {

BackgroundWork::BackgroundWork(std::function<void()> work) {
    if (ThreadsAvailable())
        thread_ = std::thread(std::move(work));
    else
        work();
}

BackgroundWork::~BackgroundWork() {
    // Destroying a thread that is still joinable would terminate the program.
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
