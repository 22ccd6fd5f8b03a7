#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// A wait for seconds is met within this margin, so that a 0.8 s wait at a 1/60 s step resumes
// on frame 48 although 48 steps of 1/60 may add up to a hair below 0.8.
static constexpr double kTimeSlack = 1e-6;

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->coroutine) e->coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->coroutine = routine.Release();
    entry->owner = owner;
    entry->serial = nextSerial_++;
    uint64_t serial = entry->serial;
    byId_[serial] = entry.get();
    entries_.push_back(std::move(entry));
    Resume(serial);
    return {serial};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return byId_.count(handle.serial) != 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.serial);
    if (it == byId_.end()) return;
    if (it->second->running) {
        it->second->stopRequested = true;
        return;
    }
    Finish(handle.serial);
}

void RoutineScheduler::StopAll(ObjectId owner) {
    std::vector<uint64_t> serials;
    for (const auto& e : entries_)
        if (e->coroutine && e->owner == owner) serials.push_back(e->serial);
    for (uint64_t s : serials) Stop({s});
}

bool RoutineScheduler::Due(const Entry& e) const {
    const RoutineWait& wait = e.coroutine.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            return world_.FrameCount() > wait.frame;
        case RoutineWait::Kind::Seconds:
            return world_.FrameCount() > wait.frame && world_.Time() + kTimeSlack >= wait.until;
        case RoutineWait::Kind::Routine:
            return !IsRunning(wait.routine);
    }
    return true;
}

void RoutineScheduler::Resume(uint64_t serial) {
    auto it = byId_.find(serial);
    if (it == byId_.end()) return;
    Entry* e = it->second;
    e->coroutine.promise().wait = {};
    e->running = true;
    e->coroutine.resume();
    e->running = false;
    if (e->coroutine.done() || e->stopRequested) Finish(serial);
}

void RoutineScheduler::Finish(uint64_t serial) {
    auto it = byId_.find(serial);
    if (it == byId_.end()) return;
    Entry* e = it->second;
    byId_.erase(it);
    Routine::Handle h = e->coroutine;
    e->coroutine = {};
    needsCompaction_ = true;
    // Destroying the frame runs its locals' destructors, which may stop other routines.
    if (h) h.destroy();
}

void RoutineScheduler::Run() {
    // Routines started during this step are appended and are not due before the next frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.coroutine || e.running) continue;
        if (Due(e)) Resume(e.serial);
    }
    if (needsCompaction_) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->coroutine; });
        needsCompaction_ = false;
    }
}

}  // namespace engine
