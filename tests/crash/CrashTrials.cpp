// Kills the crash writer with SIGKILL at random moments, again and again on the same save,
// and checks after each kill that the save opens cleanly, was not moved aside, and holds
// every acknowledged write with its value. Prints the figures; exits 0 only if all held.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace fs = std::filesystem;

namespace {

// Floats are kept as their bit pattern, so a NaN equals itself and -0 differs from 0. A deleted
// key has number 0 everywhere, which lets the plain member comparison work for it too.
struct Value {
    char kind = 0;  // 'i' int, 'f' float bits, 'd' deleted
    int64_t number = 0;
    bool operator==(const Value&) const = default;
};

struct Write {
    std::string key;
    Value value;
};

// Has to cover the keys the writer draws, K0 to K15. A key outside the model would enter it only
// once a write to it is acknowledged, so one that landed unacknowledged would go unchecked.
constexpr int kKeys = 16;

struct Figures {
    int trials = 0;
    long acknowledged = 0;
    int killedDuringStart = 0;  // before the first acknowledgement of the run
    int inFlightLanded = 0;     // the write under way at the kill was already committed
    int failures = 0;
};

// What the save holds under `key`, as the store reads it back.
Value Stored(engine::SqlitePreferencesStore& store, const std::string& key) {
    const engine::StoredValue* value = store.Find(key);
    if (!value) return {'d', 0};
    bool converted = false;
    if (value->GetKind() == engine::StoredValue::Kind::Int) return {'i', value->ReadInt(0, converted)};
    return {'f', std::bit_cast<uint32_t>(value->ReadFloat(0.0f, converted))};
}

std::string Describe(const Value& v) {
    if (v.kind == 'd') return "nothing";
    return std::string(v.kind == 'i' ? "int " : "float bits ") + std::to_string(v.number);
}

// Runs the writer until `delay` has passed, kills it, and returns everything it printed.
std::string RunAndKill(const std::string& writer, const std::string& file, uint64_t seed,
                       std::chrono::microseconds delay, std::string& problem) {
    int out[2];
    if (pipe(out) != 0) {
        problem = "no pipe";
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string seedText = std::to_string(seed);
        execl(writer.c_str(), writer.c_str(), file.c_str(), seedText.c_str(), static_cast<char*>(nullptr));
        // Reached only if the writer could not be started. _exit skips the parent's exit handlers
        // and buffered output, which the fork copied.
        _exit(127);
    }
    // The parent must give up its own write end: while it is open, the draining loop below would
    // never see the end of the pipe and would wait forever.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // The time starts at the fork, so it includes the writer's start and the opening of the save.
    // Short delays therefore kill it before its first write.
    const auto killAt = std::chrono::steady_clock::now() + delay;
    for (;;) {
        // The cast cuts toward zero. With 0.4 ms left, or 0.4 ms past the moment, the count is 0
        // and poll returns at once; at 1.2 ms past it is -1 and the loop ends.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
        if (left.count() < 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    // Harmless if the writer has already ended: until waitpid collects it, its process id can't be
    // given to another process.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Lines written before the kill are still in the pipe.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    // The status is the raw wait value, so a writer that exits with code 3 shows up as 768.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        problem = "the writer ended by itself (status " + std::to_string(status) + ")";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string writer;
    int trials = 100;
    uint64_t seed = 1;
    // Flags are read in pairs. An unknown flag is skipped together with its value, and a last flag
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--writer") writer = argv[i + 1];
        if (flag == "--trials") trials = std::atoi(argv[i + 1]);
        if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    if (writer.empty() || trials < 1) {
        std::fprintf(stderr, "usage: crash_trials --writer PATH [--trials N] [--seed S]\n");
        return 2;
    }
    std::string folderTemplate = (fs::temp_directory_path() / "storeys-crash-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    const fs::path folder = mkdtemp(folderTemplate.data());
    const std::string file = (folder / "prefs.db").string();

    std::mt19937_64 random(seed);
    // Lives across all trials, like the save itself, so a value acknowledged in the first trial is
    // still checked in the last unless a later write replaced it.
    std::map<std::string, Value> model;  // what every acknowledged write says the save holds
    for (int k = 0; k < kKeys; ++k) model["K" + std::to_string(k)] = {'d', 0};
    Figures figures;
    const auto started = std::chrono::steady_clock::now();

    for (int trial = 1; trial <= trials; ++trial) {
        ++figures.trials;
        std::string problem;
        auto delay = std::chrono::microseconds(random() % 40000);
        std::istringstream lines(RunAndKill(writer, file, random(), delay, problem));
        // The write announced but not yet acknowledged. The writer announces one at a time, so an
        // acknowledgement belongs to the latest announcement, and whatever remains after the last
        // line was under way at the kill.
        std::optional<Write> pending;
        long acknowledgedNow = 0;
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string tag;
            uint64_t seq = 0;
            words >> tag >> seq;
            if (tag == "w") {
                Write w;
                std::string kind;
                words >> kind >> w.key >> w.value.number;
                w.value.kind = kind[0];
                if (w.value.kind == 'd') w.value.number = 0;
                pending = w;
            } else if (tag == "a" && pending) {
                model[pending->key] = pending->value;
                pending.reset();
                ++acknowledgedNow;
            }
        }
        figures.acknowledged += acknowledgedNow;
        if (acknowledgedNow == 0) ++figures.killedDuringStart;

        // Created before the store and outliving it, so errors logged while the save is opened,
        // read or closed are all caught. The inner block also closes the save before the next
        // writer starts.
        engine::ScopedLogCapture log;
        {
            engine::SqlitePreferencesStore store(file);
            if (!store.IsPersistent()) problem += " the save did not open;";
            if (!store.SetAsidePath().empty())
                problem += " the save was moved to " + store.SetAsidePath() + ";";
            for (auto& [key, expected] : model) {
                Value actual = Stored(store, key);
                if (actual == expected) continue;
                // If K3 was acknowledged as 5 and "w 9 i K3 8" has no "a 9" after it, both 5 and 8
                // are right and anything else is a failure.
                if (pending && pending->key == key && actual == pending->value) {
                    // Without this update the next trial would still expect the old value and
                    // report a loss that never happened.
                    expected = actual;  // committed, killed before it could say so
                    ++figures.inFlightLanded;
                    continue;
                }
                problem +=
                    " " + key + " holds " + Describe(actual) + ", acknowledged " + Describe(expected) + ";";
            }
        }
        for (const std::string& text : log->Texts(engine::LogType::Error))
            problem += " logged: " + text + ";";
        if (!problem.empty()) {
            // Counts trials, not keys: several wrong keys in one trial add one.
            ++figures.failures;
            std::fprintf(stderr, "crash trial %d (killed after %lld us):%s\n", trial,
                         static_cast<long long>(delay.count()), problem.c_str());
        }
    }

    std::error_code ec;
    fs::remove_all(folder, ec);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "crash trials: %d kills with SIGKILL, %ld acknowledged writes, %d kills before the first "
        "acknowledgement, %d unacknowledged writes found committed, %d trials with a problem (%.1f s)\n",
        figures.trials, figures.acknowledged, figures.killedDuringStart, figures.inFlightLanded,
        figures.failures, seconds);
    return figures.failures == 0 ? 0 : 1;
}
