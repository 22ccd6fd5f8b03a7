#pragma once

#include <string>

namespace engine {

// Process-wide settings that the window layer honours.
class Application {
public:
    static constexpr int NeverSleep = -1;

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Screen sleep time-out in seconds, or NeverSleep.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // Folder of the save; set by the app from --data-dir.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Set by Quit(); the frame loop ends after the current frame.
    static bool QuitRequested();
    static void Quit();
    // Quit() from a signal handler (it only sets two atomics); the signal is kept.
    static void QuitForSignal(int signal) noexcept;
    // The signal that asked the run to end; 0 when none did.
    static int QuitSignal();
    static void ResetQuit();
};

}  // namespace engine
