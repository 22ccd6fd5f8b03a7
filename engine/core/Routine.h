#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/BlockPool.h"
#include "engine/core/Coroutine.h"

namespace engine {

// Identity of a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t serial = 0;
    bool IsNull() const { return serial == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Routine };
    Kind kind = Kind::None;
    uint64_t frame = 0;     // frame of the suspension
    double until = 0.0;     // engine time to reach, for Seconds
    RoutineHandle routine;  // routine to outlive, for Routine
};

// A timed routine: a C++20 coroutine that a behaviour starts with StartRoutine.
// Write it as a function returning Routine that takes its parameters by value, and
// suspend with co_await WaitForSeconds{s}, NextFrame{} or WaitForRoutine{handle}.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool failed = false;

        // Frames are reused: play starts and ends routines all the time.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Resumes on the first frame whose engine time has reached the suspension time plus
// `seconds`, and never in the frame of the suspension.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the given routine has ended (at once if it already has).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
