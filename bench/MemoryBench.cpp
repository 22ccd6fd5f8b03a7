// Resident memory: the headless game at full load, and an offscreen window run of 10,000 frames
// at full load, which must stay flat (the growth between frame 1,000 and frame 10,000).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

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

void BM_OffscreenRunStaysFlat(benchmark::State& state) {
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
        window.Run(scene.World(), 1000, bench::FullLoadScene::Frame);
        const double after1k = StatusKb("VmRSS");
        window.Run(scene.World(), 9000, bench::FullLoadScene::Frame);
        const double after10k = StatusKb("VmRSS");
        state.counters["rss_1k_mb"] = after1k / 1024.0;
        state.counters["rss_10k_mb"] = after10k / 1024.0;
        state.counters["growth_kb_per_1k_frames"] = (after10k - after1k) / 9.0;
    }
}
BENCHMARK(BM_OffscreenRunStaysFlat)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
