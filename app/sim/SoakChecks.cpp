/*
 * Samples the resident memory of the process on a schedule of game time and judges whether it has
 * grown. AfterFrame and Finish append to one list, which both the verdict and the CSV read.
 * EveryBuildingLoaded moves the index the verdict compares against, so it has to be called when
 * that moment comes, not at the end of the run.
 */
#include "app/sim/SoakChecks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace app {

int64_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<int64_t>(resident) * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

SoakChecks::SoakChecks(double hours) : every_(hours < 3.0 ? 600.0 : 3600.0), next_(every_) {}

bool SoakChecks::AfterFrame(double time) {
    // Frame times are sums of small steps, so the frame due at 600 s can arrive as 599.9999999999;
    // the margin keeps its sample from slipping to the next frame.
    if (time + 1e-9 < next_) return false;
    memory_.push_back({time, ResidentBytes()});
    next_ += every_;
    return true;
}

void SoakChecks::Finish(double time) {
    if (!memory_.empty() && time - memory_.back().time < 1.0) return;
    memory_.push_back({time, ResidentBytes()});
}

void SoakChecks::EveryBuildingLoaded() {
    if (everyBuildingLoaded_) return;
    everyBuildingLoaded_ = true;
    // The count so far is the index of the next sample: with 4 samples taken, the baseline becomes
    // index 4, the fifth.
    baseline_ = std::max<size_t>(baseline_, memory_.size());
}

bool SoakChecks::Flat(const std::vector<MemorySample>& samples, std::string* why, size_t baseline) {
    if (baseline + 1 >= samples.size()) return true;
    const MemorySample& second = samples[baseline];
    const MemorySample& last = samples.back();
    const double change = static_cast<double>(last.bytes - second.bytes) / static_cast<double>(second.bytes);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "resident memory %.1f MB at %.0f s, %.1f MB at %.0f s (%+.1f %%)",
                  static_cast<double>(second.bytes) / 1e6, second.time, static_cast<double>(last.bytes) / 1e6,
                  last.time, 100.0 * change);
    if (why) *why = buffer;
    return change <= FlatTolerance;
}

std::string SoakChecks::MemoryCsv() const {
    std::string out = "time,resident_bytes\n";
    char buffer[64];
    for (const MemorySample& s : memory_) {
        std::snprintf(buffer, sizeof buffer, "%.3f,%lld\n", s.time, static_cast<long long>(s.bytes));
        out += buffer;
    }
    return out;
}

}  // namespace app
