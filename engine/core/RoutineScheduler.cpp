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
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = {};
    }
    entry->coroutine = routine.Release();
    entry->owner = owner;
    entry->serial = nextSerial_++;
    const uint64_t serial = entry->serial;
    entries_.push_back(std::move(entry));
    ++live_;
    Resume(serial);
    return {serial};
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t serial) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const std::unique_ptr<Entry>& e, uint64_t s) { return e->serial < s; });
    return it != entries_.end() && (*it)->serial == serial && (*it)->coroutine ? it->get() : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.serial) != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.serial);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;
        return;
    }
    Finish(handle.serial);
}

void RoutineScheduler::StopAll(ObjectId owner) {
    // Routines started while these stop (by a frame's destructors) are not among them.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = *entries_[i];
        if (e.coroutine && e.owner == owner) Stop({e.serial});
    }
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
    Entry* e = Find(serial);
    if (!e) return;
    e->coroutine.promise().wait = {};
    e->running = true;
    e->coroutine.resume();
    e->running = false;
    if (e->coroutine.done() || e->stopRequested) Finish(serial);
}

void RoutineScheduler::Finish(uint64_t serial) {
    Entry* e = Find(serial);
    if (!e) return;
    --live_;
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
        size_t kept = 0;
        for (auto& e : entries_) {
            if (!e->coroutine) {
                spare_.push_back(std::move(e));
            } else if (&e != &entries_[kept]) {
                entries_[kept++] = std::move(e);
            } else {
                ++kept;
            }
        }
        entries_.resize(kept);
        needsCompaction_ = false;
    }
}

}  // namespace engine
