#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Resident memory of this process in bytes, from /proc/self/statm; 0 where it cannot be read.
int64_t ResidentBytes();

struct MemorySample {
    double time = 0.0;  // game seconds
    int64_t bytes = 0;
};

// The checks of a long run that are not about one frame: resident memory sampled each game
// hour (each 10 game minutes in runs under 3 hours, so a short run has a trend too) and the
// verdict that it stayed flat: the last sample within 5 % of the second (the first one still
// holds the warm-up), or, once every building of the level list has been loaded, of the first
// sample after that (a larger building keeps more memory while it is played, and the
// allocator holds on to some of it after).
class SoakChecks {
public:
    static constexpr double FlatTolerance = 0.05;

    explicit SoakChecks(double hours);

    // After every frame; takes a sample when one is due and then returns true.
    bool AfterFrame(double time);
    // The closing sample, unless one was just taken.
    void Finish(double time);

    const std::vector<MemorySample>& Memory() const { return memory_; }
    double SampleEvery() const { return every_; }
    // True when no sample follows the one at `baseline` or the last is at most 5 % above it (less
    // is no leak); `why` tells the figures when there are enough.
    static bool Flat(const std::vector<MemorySample>& samples, std::string* why, size_t baseline = 1);
    bool MemoryFlat(std::string* why) const { return Flat(memory_, why, baseline_); }
    // Every building of the level list has now been loaded: the next sample is the baseline.
    void EveryBuildingLoaded();
    // "time,resident_bytes" and one row per sample.
    std::string MemoryCsv() const;

    // Scene reloads made, and those after which the save or what is bought was not as before.
    int reloads = 0;
    int reloadMismatches = 0;
    int randomGestures = 0;

private:
    double every_;
    double next_;
    std::vector<MemorySample> memory_;
    size_t baseline_ = 1;
    bool everyBuildingLoaded_ = false;
};

}  // namespace app
