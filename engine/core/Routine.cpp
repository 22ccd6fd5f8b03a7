/*
 * Records what a routine waits for: a co_await that suspends writes a RoutineWait into the
 * promise, and RoutineScheduler::Due reads it to decide when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrowing gives access to the exception's message. It ends here, so the scheduler's
        // resume call returns normally and finds the routine done.
        throw;
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Write(LogType::Exception, "A routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    // The end time is absolute: 0.5 seconds awaited at time 10 gives 10.5.
    h.promise().wait = {
        RoutineWait::Kind::Seconds, w.FrameCount(), w.Time() + static_cast<double>(seconds), {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    h.promise().wait = {RoutineWait::Kind::NextFrame, w.FrameCount(), 0.0, {}};
}

bool WaitForRoutine::await_ready() const noexcept {
    World* w = World::CurrentOrNull();
    // Without a world there is nothing to wait on, and await_suspend, which needs one, is not
    // reached.
    return !w || !w->Routines().IsRunning(routine);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    h.promise().wait = {RoutineWait::Kind::Routine, w.FrameCount(), 0.0, routine};
}

}  // namespace engine
