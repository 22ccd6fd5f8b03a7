/*
 * Runs the game from its options to an exit status, and runs the bot's simulation and prints its
 * summary. RunGame puts signal handling around PlayGame, which works in a fixed order: read and
 * check the data, claim the save, open the window, load the scene, then run headless, for a
 * picture or for a player. Much of what it sets up, such as the preference store and the audio
 * backend, is reached through engine-wide setters, so it has to be taken down again in order;
 * Session and CacheFolder do that on early returns as well.
 */
#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/RunTimer.h"
#include "app/StopSignals.h"
#include "app/sim/Simulation.h"
#include "app/tools/ValidateData.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Screen.h"
#include "engine/core/Application.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/BuildCache.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/render/GameWindow.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameTypes.h"
#include "game/ui/UISettings.h"

namespace app {

namespace {

constexpr const char* kMainScene = "scenes/Main.json";
// Beside the save: what start-up works out from the designer data (see engine::BuildCache).
constexpr const char* kCacheFolder = "cache";
constexpr const char* kCheckedData = "checked-data";
// Beside the save: where the window was when the game last closed.
constexpr const char* kPlacementFile = "window-placement";
// Used for headless runs and for pictures, so the default 30 frames of a picture are half a second
// of game time.
constexpr float kFixedStep = 1.0f / 60.0f;

int RunHeadless(engine::World& world) {
    // The timer may be missing, which means no time limit: the run then lasts until something asks
    // to quit.
    const RunTimer* timer = world.FindService<RunTimer>();
    // The first step stands apart only to be logged. The condition is tested before it too, so a
    // run that is already over steps no frame.
    if (!engine::Application::QuitRequested() && !(timer && timer->Expired())) {
        world.Step(kFixedStep);
        engine::Log::Debug("First frame stepped");
    }
    while (!engine::Application::QuitRequested() && !(timer && timer->Expired())) world.Step(kFixedStep);
    // Sent after the last step, while the world is whole and the preference store is still set;
    // the Session takes both down later.
    world.SendApplicationQuit();
    return 0;
}

// Opened before the scene loads, so that a missing display fails at once and the screen UI
// lays out for the real window size.
std::unique_ptr<engine::GameWindow> OpenWindow(const AppOptions& options) {
    engine::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    // The name of a picture file is what makes the window an offscreen one.
    config.offscreen = !options.screenshot.empty();
    config.sizeGiven = options.sizeGiven;
    // A picture opens where it always does; a played window where the player left it.
    if (!config.offscreen)
        config.placementFile = (std::filesystem::path(options.dataDir) / kPlacementFile).string();
    auto window = std::make_unique<engine::GameWindow>();
    std::string error;
    if (!window->Open(config, &error)) {
        std::fprintf(stderr, "storeys: %s\n", error.c_str());
        return nullptr;
    }
    engine::Platform::InstallWindowBackends(config.offscreen);
    return window;
}

int RunForPicture(engine::GameWindow& window, engine::World& world, const AppOptions& options) {
    const int shown = window.Run(world, options.frames, kFixedStep);
    world.SendApplicationQuit();
    // A signal spoils the picture only when frames are missing: if it comes after the last one,
    // the file is still written. The status has to be 0 here, because RunGame passes any other
    // status on and would not turn the signal into one.
    if (shown < options.frames && engine::Application::QuitSignal() != 0) {
        std::fprintf(
            stderr, "storeys: --screenshot was interrupted by %s after %d of %d frames; %s was not written\n",
            StopSignals::Name(engine::Application::QuitSignal()).c_str(), shown, options.frames,
            options.screenshot.c_str());
        return 0;  // the signal's status follows
    }
    std::string error;
    if (!window.SaveScreenshot(options.screenshot, &error)) {
        std::fprintf(stderr, "storeys: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// A failed run prints its reason to stderr and hands back its status without a summary; the lines
// below appear only for a run that ended with 0.
int Simulate(const SimulationOptions& options) {
    Simulation simulation(options);
    std::string error;
    const int status = simulation.Run(&error);
    if (status != 0) {
        std::fprintf(stderr, "storeys: simulate: %s\n", error.c_str());
        return status;
    }
    const PacingReport& report = simulation.Report();
    // The ending depends on two values: nothing is added while everythingBoughtAt is unset; once
    // it is set, the text speaks of finished buildings if at least one was completed, and
    // otherwise only of purchases.
    std::printf(
        "simulate: %d purchases in %.1f min of game time%s; %d error line(s), %d stuck customer(s), "
        "at most %d customers counted, money %s\n",
        report.Purchases(), report.gameSeconds / 60.0,
        !report.everythingBoughtAt        ? ""
        : report.BuildingsCompleted() > 0 ? ", every building finished"
                                          : ", everything bought",
        report.errorLines, report.stuckCustomers, report.maxCountedCustomers,
        report.moneyConservedEveryFrame ? "conserved" : "NOT conserved");
    for (size_t i = 0; i < report.buildings.size(); ++i) {
        const BuildingRun& b = report.buildings[i];
        const std::optional<double> first = report.FirstPurchaseIn(i);
        // Stays "none" when nothing was bought in this building.
        char firstText[32] = "none";
        if (first) std::snprintf(firstText, sizeof firstText, "%.1f s", *first);
        std::string finished = "not finished";
        if (b.completedAt) {
            char text[64];
            // Both times are in seconds on one clock: started at 600 and completed at 1500 gives
            // 15.0 min.
            std::snprintf(text, sizeof text, "finished after %.1f min",
                          (*b.completedAt - b.startedAt) / 60.0);
            finished = text;
        }
        std::printf(
            "simulate: building %zu (%s): first purchase after %s, %s, longest wait %.1f min, money %s, "
            "%d error line(s), %d stuck customer(s)\n",
            i + 1, b.levelId.c_str(), firstText, finished.c_str(), report.LongestWaitIn(i) / 60.0,
            b.moneyConservedEveryFrame ? "conserved" : "NOT conserved", b.errorLines, b.stuckCustomers);
    }
    return 0;
}

namespace {

// The game from its designer data to its last frame; on the desktop the save is closed when it
// returns.
int PlayGame(const AppOptions& options, const std::function<void(engine::World&)>& started) {
    engine::Platform::StartRun();
    engine::Log::SetVerbose(options.verbose);
    auto library = std::make_shared<engine::DataLibrary>(options.contentDir);
    std::shared_ptr<engine::AudioBackend> audio;
    {
        // The data is read and parsed on other threads while the sound device opens: neither
        // needs the other, and both take a while.
        engine::BackgroundWork reading([&library] { library->ReadAll(); });
        game::RegisterAllTypes();
        // Tests whether a seed was given, not its value, so --seed 0 is repeatable too.
        if (options.seed) {
            engine::Random::InitState(*options.seed);
        } else {
            std::random_device device;
            // Two draws of 32 bits make one 64-bit seed. The cast comes before the shift, because
            // a 32-bit value cannot be shifted by 32.
            engine::Random::InitState((static_cast<uint64_t>(device()) << 32) | device());
        }
        audio = engine::Audio::OpenDefaultDevice();
    }

    // Broken designer data stops the run before the save is opened: a run that cannot play
    // neither reads nor writes the player's progress. Data this program found whole before, byte
    // for byte, is not checked again.
    struct CacheFolder {
        // Set for the length of PlayGame and cleared by the destructor on every return. Declared
        // before the session, it also outlasts this function's hold on it.
        explicit CacheFolder(std::string folder) { engine::BuildCache::SetFolder(std::move(folder)); }
        ~CacheFolder() { engine::BuildCache::SetFolder({}); }
    } cacheFolder((std::filesystem::path(options.dataDir) / kCacheFolder).string());
    // A key of 0 stands for no usable key: the data is then checked on each start and no result is
    // stored.
    const uint64_t dataKey = library->ContentKey();
    const bool checkedBefore = dataKey != 0 && engine::BuildCache::Find(kCheckedData, dataKey).has_value();
    if (!checkedBefore) {
        if (engine::DataErrors errors = library->ValidateAll(); !errors.empty()) {
            PrintDataErrors(errors);
            std::fprintf(stderr, "storeys: %zu error(s) in the designer data in %s; the game cannot start\n",
                         errors.size(), options.contentDir.c_str());
            return 1;
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "storeys: cannot create the save folder %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(options.dataDir);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(
        (std::filesystem::path(options.dataDir) / "prefs.db").string());
    // Tested before the store is given to PlayerPrefs, so a second copy of the game leaves without
    // having put this save to use.
    if (store->InUseElsewhere()) {
        std::fprintf(stderr, "storeys: the game is already running with the save in %s\n",
                     options.dataDir.c_str());
        return 1;
    }
    engine::PlayerPrefs::SetStore(store);
    // Reached only when ValidateAll found no error and the save folder exists, so a failed check
    // is never remembered. The entry has no content: the lookup above asks only whether it is
    // there.
    if (!checkedBefore && dataKey != 0) engine::BuildCache::Store(kCheckedData, dataKey, {});

    engine::DataLibrary::SetDefault(library);

    // What the frames use lives as long as they run: on the desktop until Play returns, in a
    // browser (whose frames run after this function returned) until the page closes.
    struct Session {
        std::unique_ptr<engine::GameWindow> window;
        std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
        // The order matters: the world goes first, while its backends and the store are still set,
        // then those are cleared. The window goes last, as members are destroyed after this body
        // has run.
        ~Session() {
            world.reset();
            // The device goes before the window shuts SDL down.
            engine::Haptics::SetBackend(nullptr);
            engine::Audio::SetBackend(nullptr);
            engine::LocalNotifications::SetBackend(nullptr);
            engine::PlayerPrefs::SetStore(nullptr);
        }
    };
    auto session = std::make_shared<Session>();
    if (!options.headless) {
        session->window = OpenWindow(options);
        // OpenWindow has already printed the reason.
        if (!session->window) return 1;
    }
    if (options.safeArea) {
        const AppOptions::SafeArea& a = *options.safeArea;
        engine::Screen::SetSafeArea({static_cast<float>(a.x), static_cast<float>(a.y),
                                     static_cast<float>(a.width), static_cast<float>(a.height)});
    }
    engine::Audio::SetBackend(std::move(audio));

    engine::World& world = *session->world;
    library->Attach(world);
    // Reloads the main scene whenever the world asks for its scene. The captured pointer keeps the
    // library alive as long as the loader. Errors are only logged here, whereas a failure of the
    // first load below ends the run.
    world.SetSceneLoader([library](engine::World& w) {
        engine::DataErrors errors;
        if (!library->LoadScene(w, kMainScene, &errors)) {
            for (const engine::DataError& e : errors) engine::Log::Error(e.ToString());
        }
    });
    engine::DataErrors errors;
    if (!library->LoadScene(world, kMainScene, &errors)) {
        PrintDataErrors(errors);
        return 1;
    }
    if (options.openSettings)
        if (auto* settings = world.FindObjectOfType<game::UISettings>(true)) settings->Show();
    if (options.seconds) world.Service<RunTimer>().SetLimit(*options.seconds);
    // Called once, with the scene loaded and no frame run yet; an empty function is skipped.
    if (started) started(world);
    if (!session->window) return RunHeadless(world);
    if (options.screenshot.empty()) {
        // The callback does nothing but hold a copy of the session, which keeps window and world
        // alive for as long as the callback is kept.
        session->window->Play(world, [session] {});
        return 0;
    }
    return RunForPicture(*session->window, world, options);
}

}  // namespace

int RunGame(const AppOptions& options, const std::function<void(engine::World&)>& started) {
    // Lives until this function returns, so it spans the whole of PlayGame.
    const StopSignals stopSignals;
    const int status = PlayGame(options, started);
    const int signal = engine::Application::QuitSignal();
    // A failure of the game's own outranks the signal. Otherwise the status follows the shell's
    // custom of 128 plus the signal number: SIGINT, which is 2, gives 130.
    if (signal == 0 || status != 0) return status;
    engine::Log::Info("Stopped by " + StopSignals::Name(signal) +
                      " at the end of a frame; the save is closed");
    return 128 + signal;
}

}  // namespace app
