// One drawn frame of a building's worth of money objects, offscreen: the cost that decides
// whether hundreds of piles stay at 60 frames a second.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "FullLoadScene.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/GameWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

namespace {

void BM_DrawMoneyPiles(benchmark::State& state) {
    engine::GameWindow window;
    std::string error;
    engine::WindowConfig config;
    config.offscreen = true;
    if (!window.Open(config, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    engine::GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 3, -12});
    cam.AddComponent<engine::Camera>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& money = world.CreateGameObject("money");
        money.transform().SetPosition({static_cast<float>(i % 25) * 0.3f - 3.6f,
                                       static_cast<float>(i / 250) * 0.1f,
                                       static_cast<float>((i / 25) % 10) * 0.3f});
        money.transform().SetLocalScale({0.25f, 0.03f, 0.25f});
        auto& r = money.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::PrimitiveMesh::Cylinder;
        r.color = {1, 0.85f, 0.2f};
    }
    world.Step(1.0f / 60);
    for (auto _ : state) {
        window.Renderer().Render(world, window.DrawableWidth(), window.DrawableHeight());
        glFinish();  // the frame is drawn, not just queued
    }
    state.counters["draw_calls"] = window.Renderer().DrawCalls();
    state.counters["triangles"] = static_cast<double>(window.Renderer().Triangles());
}
BENCHMARK(BM_DrawMoneyPiles)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame of the game at full load as the window loop runs it: the step, the drawing and the
// wait until the picture is finished. The CPU time is the process's, the software GL's drawing
// threads included. Out of line, so that `valgrind --tool=callgrind
// --toggle-collect='*DrawFrames*'` counts the frames alone.
[[gnu::noinline]] void DrawFrames(benchmark::State& state, bench::FullLoadScene& scene,
                                  engine::GameWindow& window) {
    for (auto _ : state) {
        scene.Step();
        window.Renderer().Render(scene.World(), window.DrawableWidth(), window.DrawableHeight());
        glFinish();
    }
}

void BM_FullLoadFrame(benchmark::State& state, bench::Save save) {
    engine::GameWindow window;
    std::string error;
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    if (!window.Open(config, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::FullLoadScene scene(1.0, save);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    DrawFrames(state, scene, window);
    state.counters["draw_calls"] = window.Renderer().DrawCalls();
    state.counters["triangles"] = static_cast<double>(window.Renderer().Triangles());
    state.counters["money"] = scene.MoneyObjects();
    state.counters["customers"] = scene.Customers();
}
BENCHMARK_CAPTURE(BM_FullLoadFrame, sqlite_file, bench::Save::SqliteFile)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Apply(bench::WithMinMax);
BENCHMARK_CAPTURE(BM_FullLoadFrame, memory, bench::Save::Memory)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Apply(bench::WithMinMax);

// The same frames as the window loop runs them, where the next frame is stepped while the GL
// still draws the one before: the time per frame over runs of 60 frames.
void BM_FullLoadWindowLoop(benchmark::State& state) {
    constexpr int kFrames = 60;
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
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Run(scene.World(), kFrames, bench::FullLoadScene::Frame);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / kFrames);
    }
}
BENCHMARK(BM_FullLoadWindowLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::WithMinMax);

// The full-load picture as drawn against the full picture (every round shape at full detail,
// every copy drawn by the instanced program, every triangle handed to the GL) of the same
// moment: the pixels that differ by more than rounding, and those of them that lie away from
// every edge of the full picture (only edge pixels may change).
void BM_FullLoadPictureAgainstFull(benchmark::State& state) {
    engine::GameWindow window;
    std::string error;
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    if (!window.Open(config, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::FullLoadScene scene(1.0, bench::Save::Memory);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    engine::SceneRenderer& renderer = window.Renderer();
    auto picture = [&](bool full) {
        renderer.SetMaxSilhouetteError(full ? 0.0f : 0.5f);
        renderer.SetMergeSmallMeshes(!full);
        // Twice, so that what a renderer keeps from the frame before is there as in play.
        renderer.Render(scene.World(), w, h);
        renderer.Render(scene.World(), w, h);
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    auto differ = [](const std::vector<uint8_t>& a, size_t i, const std::vector<uint8_t>& b, size_t j) {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a[i + c] - b[j + c]) > 3) return true;
        return false;
    };
    double changed = 0, inside = 0;
    for (auto _ : state) {
        scene.Step();
        const std::vector<uint8_t> full = picture(true);
        const std::vector<uint8_t> drawn = picture(false);
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const auto at = static_cast<size_t>((y * w + x) * 4);
                if (!differ(full, at, drawn, at)) continue;
                ++changed;
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx)
                        edge = differ(full, at, full, static_cast<size_t>(((y + dy) * w + x + dx) * 4));
                inside += !edge;
            }
    }
    const double pixels = static_cast<double>(w) * h * static_cast<double>(state.iterations());
    state.counters["differing_permille"] = 1000.0 * changed / pixels;
    state.counters["away_from_edges_permille"] = 1000.0 * inside / pixels;
}
BENCHMARK(BM_FullLoadPictureAgainstFull)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
