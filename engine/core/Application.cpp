/*
 * Keeps process-wide settings in one static record that the accessors read and write. Nothing here
 * acts on a value: Quit, for one, only raises a flag that stays up until ResetQuit.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the system's own setting
    std::string dataPath;
    bool quit = false;
};
// Created on first use, so static initializers elsewhere may call the accessors in any order.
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
    // Returned by reference, so a later SetPersistentDataPath changes what the holder sees.
    return State().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
}
bool Application::QuitRequested() {
    return State().quit;
}
void Application::Quit() {
    State().quit = true;
}
void Application::ResetQuit() {
    State().quit = false;
}

}  // namespace engine
