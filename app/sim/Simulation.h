#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/sim/PacingReport.h"
#include "app/sim/SaveSnapshot.h"
#include "app/sim/SoakChecks.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace app {

class GameProbe;

struct SimulationOptions {
    double hours = 3.0;
    uint64_t seed = 1;
    std::string contentDir;
    std::string reportDir;         // empty: no files
    std::string screenshot;        // empty: none; otherwise the last frame, drawn offscreen
    int floor = -1;                // with screenshot: the floor the camera shows (-1: where it is)
    bool checkInvariants = false;  // stop at the first frame that breaks one
    bool progress = true;          // a progress line on standard error
    // Popularity raised to the customer cap once the tutorial is done, and play goes on through
    // every level end: the game under its full load for the whole run.
    bool soak = false;
    int reloads = 0;             // scene reloads from the save, at seeded random moments
    bool randomFingers = false;  // seeded random touches alongside the bot
    int width = 540;
    int height = 960;
};

// Plays the shipped game headless from a fresh in-memory save with the player bot, at a fixed
// 1/60 s step and as fast as it can, and measures its pacing and its invariants: money is
// conserved, at most 50 customers count, and none stays counted for a minute without moving;
// over a long run, that resident memory stays flat and that a scene reload from the save
// leaves the save and what is bought as they were.
class Simulation {
public:
    static constexpr double StuckSeconds = 60.0;

    explicit Simulation(SimulationOptions options);

    // 0 when the run ended normally, 1 on a broken invariant (with checkInvariants) or when
    // the data or the screenshot failed; `error` says why.
    int Run(std::string* error);
    const PacingReport& Report() const { return report_; }
    const SoakChecks& Soak() const { return soak_; }

private:
    void OnCurrencyUpdated(int value);
    int Play(engine::World& world, const int& errorLines, std::string* error);
    void NamePurchases(GameProbe& probe, std::set<std::string>& bought, double time);
    bool Screenshot(engine::World& world, GameProbe& probe, std::string* error);
    // The scene loader of the run: a reload watch first, then the main scene.
    bool LoadScene(engine::World& world, std::string* error);
    // The last moment of a scene about to be reloaded.
    void OnUnload();
    // After the first two frames of the reloaded scene: the save and the purchases are as before.
    // Into the next building, the save keeps every value and gains only the new building's
    // open-from-the-start flags, and nothing of the new building is bought.
    bool CheckReload(GameProbe& probe, double time);
    // A building's scene has loaded: its run starts now.
    void BeginBuilding(GameProbe& probe, double time, int errorLines);
    // The building's level end, once: true when the run is over (every building of the list
    // finished, outside a soak).
    bool WatchLevelEnd(GameProbe& probe, double time);

    SimulationOptions options_;
    PacingReport report_;
    int64_t lastCurrency_ = 0;
    int64_t counted_ = 0;
    // Currency taken since the last look: purchases to name.
    int64_t spentSinceLook_ = 0;
    bool tracking_ = false;

    std::shared_ptr<SaveSnapshot> save_;
    SoakChecks soak_{1.0};
    // While playing, for the reload watch; not a scene object.
    GameProbe* probe_ = nullptr;
    int64_t paidInEarlierScenes_ = 0;
    int64_t droppedAtReloads_ = 0;
    bool unloaded_ = false;
    // The saved level index the scene was loaded at; a reload at another one is the next building.
    int levelIndexAtLoad_ = 0;
    bool levelChanged_ = false;
    int errorsBeforeBuilding_ = 0;
    int stuckBeforeBuilding_ = 0;
    SavedValues savedAtUnload_;
    std::set<std::string> boughtAtUnload_;
};

}  // namespace app
