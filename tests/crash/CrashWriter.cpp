// Writes bursts of values through the preferences store until it is killed. Before each
// write it prints what it is about to write, and once the store has returned (the value is
// committed) it prints the acknowledgement:
//   w <seq> i|f|d <key> <value>    (int, float as its bit pattern, delete)
//   a <seq>
// Each line is one write(2), so a kill never leaves half a line behind.
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace {

void Say(const std::string& line) {
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n <= 0) _exit(5);
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_writer FILE SEED\n");
        return 2;
    }
    std::mt19937_64 random(std::strtoull(argv[2], nullptr, 10));
    engine::ScopedLogCapture log;  // a failed write is logged, and must not be acknowledged
    engine::SqlitePreferencesStore store(argv[1]);
    if (!store.IsPersistent() || log->Count(engine::LogType::Error) != 0) {
        std::fprintf(stderr, "crash_writer: the save did not open cleanly\n");
        return 3;
    }
    for (uint64_t seq = 1;;) {
        const int burst = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < burst; ++i, ++seq) {
            const std::string key = "K" + std::to_string(random() % 16);
            const int op = static_cast<int>(random() % 10);
            const uint32_t bits = static_cast<uint32_t>(random());
            std::string line = "w " + std::to_string(seq) + " ";
            if (op == 0) {
                Say(line + "d " + key + " 0\n");
                store.DeleteKey(key);
            } else if (op < 6) {
                Say(line + "i " + key + " " + std::to_string(static_cast<int32_t>(bits)) + "\n");
                store.SetInt(key, static_cast<int32_t>(bits));
            } else {
                // Any float, exactly: NaNs and infinities too, a quarter of the time.
                uint32_t pattern = random() % 4 == 0 ? bits | 0x7f800000u : bits;
                Say(line + "f " + key + " " + std::to_string(pattern) + "\n");
                store.SetFloat(key, std::bit_cast<float>(pattern));
            }
            if (log->Count(engine::LogType::Error) != 0) {
                std::fprintf(stderr, "crash_writer: %s\n", log->entries.back().text.c_str());
                return 4;
            }
            Say("a " + std::to_string(seq) + "\n");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    }
}
