// Start-up time of the game program as a player meets it: from starting the process to the
// first frame on screen (an offscreen window, as no display is needed), and to the first frame
// of a headless run. The program says when (a debug line with --verbose); the time is measured
// here, from before the process is made, so loading the program and its libraries counts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchStats.h"

extern char** environ;

namespace {

// Seconds from spawning the program with `args` until it writes a line containing `marker`
// to its error output; negative when it ends without.
double SecondsUntil(const std::vector<std::string>& args, const std::string& marker) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<size_t>(n));
            if (seen.find(marker) != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return seconds;
}

std::vector<std::string> Args(std::vector<std::string> rest) {
    static const std::string save =
        (std::filesystem::temp_directory_path() / "storeys-startup-bench").string();
    std::filesystem::create_directories(save);
    std::vector<std::string> args{STOREYS_PROGRAM, "--verbose", "--seed", "1", "--data-dir", save};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

void Run(benchmark::State& state, const std::vector<std::string>& args, const std::string& marker) {
    for (auto _ : state) {
        double seconds = SecondsUntil(args, marker);
        if (seconds < 0) {
            state.SkipWithError(("the program never wrote '" + marker + "'").c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ColdStartToFirstFrameShown(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string shot = (std::filesystem::temp_directory_path() / "storeys-startup-bench.png").string();
    Run(state, Args({"--screenshot", shot, "--frames", "1"}), "First frame shown");
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    unsetenv("ALSOFT_DRIVERS");
    Run(state, Args({"--headless", "--seconds", "1"}), "First frame stepped");
}

// Headless as tests and tools run it: OpenAL's null driver, so no sound device is probed.
void BM_HeadlessSilentStartToFirstFrame(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Run(state, Args({"--headless", "--seconds", "1"}), "First frame stepped");
    unsetenv("ALSOFT_DRIVERS");
}

BENCHMARK(BM_ColdStartToFirstFrameShown)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Apply(bench::WithMinMax)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Apply(bench::WithMinMax)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessSilentStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Apply(bench::WithMinMax)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
