// One drawn frame of a building's worth of money objects, offscreen: the cost that decides
// whether hundreds of piles stay at 60 frames a second.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
}
BENCHMARK(BM_DrawMoneyPiles)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
