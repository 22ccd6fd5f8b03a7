/*
 * Puts one handler on three signals for as long as the object lives and then restores the actions
 * that were there before.
 */
#include "app/StopSignals.h"

#include "engine/core/Application.h"

namespace app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void AskToStop(int signal) {
    // Runs in the middle of whatever the signal interrupted, so only async-signal-safe work may be
    // done from here.
    engine::Application::QuitForSignal(signal);
}

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls (the save's writes among them) go on; the next signal kills.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // previous_[i] belongs to kSignals[i], and the destructor relies on the same pairing; a signal
    // added to the list needs a larger array and both loop limits raised.
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

std::string StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace app
