#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace storeys::test {

struct ProgramRun {
    int status = -1;
    // Ended by a signal (the shell and timeout(1) report one as 128 + the signal).
    bool signalled = false;
    std::string output;  // stdout and stderr together
};

// Runs the storeys program built with the tests. `args` are its arguments, quoted for the shell;
// `before` goes in front of the command (an env(1) call with settings, say). A run that never
// ends is cut off after `timeoutSeconds`.
inline ProgramRun RunStoreys(const std::string& args, const std::string& before = "",
                             int timeoutSeconds = 120) {
    const std::string command = before + (before.empty() ? "" : " ") + "timeout " +
                                std::to_string(timeoutSeconds) + " '" + STOREYS_EXECUTABLE + "' " + args +
                                " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.signalled = WIFSIGNALED(raw) || run.status > 128;
    return run;
}

}  // namespace storeys::test
