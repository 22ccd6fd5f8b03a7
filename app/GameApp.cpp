#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameTypes.h"

namespace app {

namespace {

constexpr const char* kMainScene = "scenes/Main.json";
constexpr float kFixedStep = 1.0f / 60.0f;

void PrintErrors(const engine::DataErrors& errors) {
    for (const engine::DataError& e : errors) std::fprintf(stderr, "storeys: %s\n", e.ToString().c_str());
}

}  // namespace

int ValidateData(const AppOptions& options) {
    game::RegisterAllTypes();
    engine::DataLibrary library(options.contentDir);
    engine::DataErrors errors = library.ValidateAll();
    if (!errors.empty()) {
        PrintErrors(errors);
        std::fprintf(stderr, "storeys: %zu error(s) in %s\n", errors.size(), options.contentDir.c_str());
        return 1;
    }
    std::printf("validate-data: every file in %s is valid\n", options.contentDir.c_str());
    return 0;
}

int RunGame(const AppOptions& options) {
    engine::Log::SetVerbose(options.verbose);
    game::RegisterAllTypes();
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    } else {
        std::random_device device;
        engine::Random::InitState((static_cast<uint64_t>(device()) << 32) | device());
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "storeys: cannot create the save folder %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePreferencesStore>(
        (std::filesystem::path(options.dataDir) / "prefs.db").string()));

    auto library = std::make_shared<engine::DataLibrary>(options.contentDir);
    engine::DataLibrary::SetDefault(library);

    int status = 0;
    {
        engine::World world;
        library->Attach(world);
        world.SetSceneLoader([library](engine::World& w) {
            engine::DataErrors errors;
            if (!library->LoadScene(w, kMainScene, &errors)) {
                for (const engine::DataError& e : errors) engine::Log::Error(e.ToString());
            }
        });
        engine::DataErrors errors;
        if (!library->LoadScene(world, kMainScene, &errors)) {
            PrintErrors(errors);
            status = 1;
        } else {
            while (!engine::Application::QuitRequested() &&
                   (!options.seconds || world.Time() + 1e-9 < *options.seconds)) {
                world.Step(kFixedStep);
            }
            world.SendApplicationQuit();
        }
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return status;
}

}  // namespace app
