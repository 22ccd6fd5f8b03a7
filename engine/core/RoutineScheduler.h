#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"

namespace engine {

class World;

// Owns every running routine. Routines belong to a behaviour and are resumed, in the order in
// which they were started, in the routine step of the frame. Entries of ended routines are
// kept for the next ones, so that starting and ending routines allocates nothing once the
// game has run a while.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(ObjectId owner, Routine routine);
    // Ends a routine; one that is running ends when it next suspends.
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return live_; }

    // The routine step of a frame.
    void Run();

private:
    struct Entry {
        Routine::Handle coroutine;
        ObjectId owner;
        uint64_t serial = 0;
        bool running = false;
        bool stopRequested = false;
    };

    // The entry of a routine that has not ended, or null.
    Entry* Find(uint64_t serial) const;
    bool Due(const Entry& e) const;
    void Resume(uint64_t serial);
    void Finish(uint64_t serial);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;  // start order, which is serial order
    std::vector<std::unique_ptr<Entry>> spare_;    // entries of ended routines, for reuse
    uint64_t nextSerial_ = 1;
    size_t live_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
