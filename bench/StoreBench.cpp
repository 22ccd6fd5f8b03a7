// What a read and a write of the preferences store cost: the save file on disk beside the
// in-memory store, with a save of the game's size (a tutorial flag read as the customers read
// it every frame, and the currency written as a sweep writes it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace {

std::atomic<long> gAllocations{0};

// A save folder of its own, removed afterwards.
struct SaveFolder {
    std::filesystem::path path;
    SaveFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "storeys-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
};

// About as many keys as a save a good way into the game.
void Fill(engine::PreferencesStore& store) {
    for (int i = 0; i < 60; ++i) store.SetInt("0" + std::to_string(100000 + i) + "-flag-of-a-shop", 1);
    store.SetInt("StoreTutorial", 1);
    store.SetInt("Currency", 12500);
    store.SetFloat("Popularity", 20.0f);
}

std::unique_ptr<engine::PreferencesStore> Make(bool onDisk, const SaveFolder& folder) {
    if (!onDisk) return std::make_unique<engine::MemoryPreferencesStore>();
    return std::make_unique<engine::SqlitePreferencesStore>((folder.path / "prefs.db").string());
}

}  // namespace

// Counting replacements of the global allocator; GCC flags their malloc/free pairing
// although replacing both sides is exactly what the standard allows.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Argument: 0 the in-memory store, 1 the save file on disk.
static void BM_ReadFlag(benchmark::State& state) {
    SaveFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    Fill(*store);
    const std::string key = "StoreTutorial";
    const long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
    state.counters["allocs_per_read"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReadFlag)->Arg(0)->Arg(1);

static void BM_ReadMissingKey(benchmark::State& state) {
    SaveFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    Fill(*store);
    const std::string key = "0db3bdf60-6486-4929-b5d1-0f871d50750f";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
}
BENCHMARK(BM_ReadMissingKey)->Arg(0)->Arg(1);

static void BM_WriteCurrency(benchmark::State& state) {
    SaveFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    Fill(*store);
    const std::string key = "Currency";
    int value = 0;
    for (auto _ : state) store->SetInt(key, ++value);
}
BENCHMARK(BM_WriteCurrency)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
