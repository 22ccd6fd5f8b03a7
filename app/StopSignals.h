#pragma once

#include <signal.h>

#include <string>

namespace app {

// While it lives, SIGTERM, SIGINT and SIGHUP end the game cleanly instead of killing it: the
// frame under way finishes, the loop ends (engine::Application::QuitSignal says which signal
// asked), and the program closes the save and exits with 128 + the signal. A second signal
// takes its default action at once, for a run that does not stop.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // "SIGTERM", "SIGINT", "SIGHUP", else "signal N".
    static std::string Name(int signal);

private:
    struct sigaction previous_[3];
};

}  // namespace app
