// The shipped game as `storeys --headless` plays it from a player's save on disk: the README's
// save (docs/screenshot-save.sql: the tutorial done, two floors bought, nobody collecting) in
// its SQLite file in a scratch folder, the designer data and the start-up cache beside the
// save as the program keeps them, and the fixed 1/60 s step. Each iteration loads the scene
// from a fresh copy of the save and plays the minutes of game time given; the time is the
// play's alone. Counted are the heap allocations per frame of every thread, over the whole
// play and over its second half, when the customers have come, the pools are warm and the
// piles are full (in the save's first minutes they fill with new money objects).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchStats.h"
#include "CountedAllocations.h"
#include "ScratchFolder.h"
#include "engine/core/BuildCache.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameTypes.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int FramesPerMinute = 3600;
constexpr const char* MainScene = "scenes/Main.json";

// Writes the save at `path` from the SQL text in `sqlFile`; an error text, empty on success.
std::string WriteSave(const std::string& path, const std::string& sqlFile) {
    std::ifstream in(sqlFile);
    std::stringstream sql;
    sql << in.rdbuf();
    if (!in) return "cannot read " + sqlFile;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    sqlite3* db = nullptr;
    std::string error;
    char* message = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = "cannot open " + path;
    } else if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = sqlFile + ": " + (message ? message : "failed");
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

void BM_GameFromSave(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0)) * FramesPerMinute;
    bench::ScratchFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("no scratch folder for the save");
        return;
    }
    const std::string save = folder.Path() + "/prefs.db";
    game::RegisterAllTypes();
    auto library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
    library->ReadAll();
    engine::DataLibrary::SetDefault(library);
    engine::BuildCache::SetFolder(folder.Path() + "/cache");
    double played = 0, allocated = 0, late = 0, lateAllocated = 0;
    const int warmUp = frames / 2;
    for (auto _ : state) {
        state.PauseTiming();
        if (std::string error = WriteSave(save, STOREYS_SOURCE_DIR "/docs/screenshot-save.sql");
            !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::Random::InitState(1);
        auto store = std::make_shared<engine::SqlitePreferencesStore>(save);
        engine::PlayerPrefs::SetStore(store);
        auto world = std::make_unique<engine::World>();
        library->Attach(*world);
        world->SetSceneLoader([library](engine::World& w) { library->LoadScene(w, MainScene); });
        engine::DataErrors errors;
        if (!store->IsPersistent() || !library->LoadScene(*world, MainScene, &errors)) {
            state.SkipWithError(errors.empty() ? "the save or the main scene did not open"
                                               : errors.front().ToString().c_str());
            break;
        }
        state.ResumeTiming();
        const uint64_t start = bench::Allocations();
        uint64_t warm = start;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == warmUp) warm = bench::Allocations();
            world->Step(Frame);
        }
        const uint64_t end = bench::Allocations();
        state.PauseTiming();
        played += frames;
        allocated += static_cast<double>(end - start);
        late += frames - warmUp;
        lateAllocated += static_cast<double>(end - warm);
        world->SendApplicationQuit();
        world.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        state.ResumeTiming();
    }
    engine::BuildCache::SetFolder({});
    engine::DataLibrary::SetDefault(nullptr);
    if (played > 0) state.counters["allocs_per_frame"] = allocated / played;
    if (late > 0) state.counters["allocs_per_frame_second_half"] = lateAllocated / late;
}
BENCHMARK(BM_GameFromSave)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::WithMinMax);

}  // namespace

int main(int argc, char** argv) {
    engine::ScopedLogCapture quiet;  // the game's own lines; the figures alone are printed
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
