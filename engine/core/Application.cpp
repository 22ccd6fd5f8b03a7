/*
 * Keeps the run's settings and the request to quit for the whole process. The settings sit in one
 * struct behind State() and are plain fields without a lock. The quit flag and its signal stay
 * outside that struct as atomics, since a signal handler may write them at any moment.
 */
#include "engine/core/Application.h"

#include <atomic>

namespace engine {

namespace {
struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the system's own setting
    std::string dataPath;
};
// Set from signal handlers too: lock-free atomics, initialized before any code runs.
std::atomic<bool> gQuit{false};
std::atomic<int> gQuitSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
// Built on the first call, so start-up code of other files can use it whatever the order of
// initialization.
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Application::SleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}
const std::string& Application::PersistentDataPath() {
    return State().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
}
bool Application::QuitRequested() {
    return gQuit.load(std::memory_order_relaxed);
}
void Application::Quit() {
    gQuit.store(true, std::memory_order_relaxed);
}
// Quit() leaves the signal alone, so a plain quit adds no signal number.
void Application::QuitForSignal(int signal) noexcept {
    gQuitSignal.store(signal, std::memory_order_relaxed);
    gQuit.store(true, std::memory_order_relaxed);
}
int Application::QuitSignal() {
    return gQuitSignal.load(std::memory_order_relaxed);
}
// Clears both, or a later run in this process would end at once.
void Application::ResetQuit() {
    gQuit.store(false, std::memory_order_relaxed);
    gQuitSignal.store(0, std::memory_order_relaxed);
}

}  // namespace engine
