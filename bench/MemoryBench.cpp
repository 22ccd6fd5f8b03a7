// Resident memory: the headless game at full load, and an offscreen window run of 10,000 frames
// at full load, which must stay flat from frame 1,000 on. Run the window benchmark with
// SDL_VIDEODRIVER=offscreen; LP_NUM_THREADS sets the software GL's drawing threads.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "FullLoadScene.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SceneRenderer.h"

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when not there.
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    return -1;
}

void BM_HeadlessFullLoadResident(benchmark::State& state) {
    for (auto _ : state) {
        bench::FullLoadScene scene(1.0);
        if (!scene.Error().empty()) {
            state.SkipWithError(scene.Error().c_str());
            return;
        }
        for (int i = 0; i < 600; ++i) scene.Step();
        state.counters["rss_mb"] = StatusKb("VmRSS") / 1024.0;
        state.counters["peak_mb"] = StatusKb("VmHWM") / 1024.0;
        state.counters["money"] = scene.MoneyObjects();
        state.counters["customers"] = scene.Customers();
    }
}
BENCHMARK(BM_HeadlessFullLoadResident)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory is read every 500 frames from frame 1,000 on. Flat means: the straight line
// through those readings rises by (close to) nothing per frame, and no stretch of 500 frames
// adds more than the run's noise.
void BM_OffscreenRunStaysFlat(benchmark::State& state) {
    constexpr int kWarmUp = 1000, kEvery = 500, kFrames = 10000;
    for (auto _ : state) {
        engine::GameWindow window;
        std::string error;
        engine::WindowConfig config;
        config.offscreen = true;
        if (!window.Open(config, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bench::FullLoadScene scene(1.0);
        if (!scene.Error().empty()) {
            state.SkipWithError(scene.Error().c_str());
            return;
        }
        window.Run(scene.World(), kWarmUp, bench::FullLoadScene::Frame);
        std::vector<double> frames{kWarmUp}, residentKb{StatusKb("VmRSS")};
        double largestRise = 0;
        for (int frame = kWarmUp + kEvery; frame <= kFrames; frame += kEvery) {
            window.Run(scene.World(), kEvery, bench::FullLoadScene::Frame);
            frames.push_back(frame);
            residentKb.push_back(StatusKb("VmRSS"));
            largestRise = std::max(largestRise, residentKb.back() - residentKb[residentKb.size() - 2]);
        }
        // Least-squares slope of resident kilobytes over frames.
        const double n = static_cast<double>(frames.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            sx += frames[i];
            sy += residentKb[i];
            sxx += frames[i] * frames[i];
            sxy += frames[i] * residentKb[i];
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const auto at = [&](int frame) {
            return residentKb[static_cast<size_t>((frame - kWarmUp) / kEvery)];
        };
        state.counters["rss_1k_mb"] = at(1000) / 1024.0;
        state.counters["rss_5k_mb"] = at(5000) / 1024.0;
        state.counters["rss_10k_mb"] = at(10000) / 1024.0;
        state.counters["growth_kb_per_frame"] = (at(10000) - at(1000)) / (kFrames - kWarmUp);
        state.counters["slope_kb_per_frame"] = slope;
        state.counters["largest_rise_kb_per_500"] = largestRise;
        state.counters["peak_mb"] = StatusKb("VmHWM") / 1024.0;
    }
}
BENCHMARK(BM_OffscreenRunStaysFlat)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
