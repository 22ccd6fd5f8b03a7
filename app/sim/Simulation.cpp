/*
 * Plays the game in fixed steps of a sixtieth of a second, with a bot and optionally random
 * fingers for input, and gathers purchases, money balance, stuck customers, memory and reload
 * results for a report. Run installs its own save and log, loads the scene and hands the world to
 * Play, whose loop injects input, steps the world and then looks at what changed. Two callbacks
 * arrive while the game runs: OnCurrencyUpdated totals gains and spending, and OnUnload records
 * the last state of a departing scene. Play picks that record up after the step, through
 * BeginBuilding and CheckReload.
 */
#include "app/sim/Simulation.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <unordered_map>

#include "app/sim/GameProbe.h"
#include "app/sim/PlayerBot.h"
#include "app/sim/RandomFingers.h"
#include "app/sim/ReloadWatch.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/render/GameWindow.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/DollyTrack.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"

namespace app {

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr double SampleEvery = 5.0;      // seconds of game time between currency samples
constexpr double ProgressEvery = 300.0;  // seconds of game time between progress lines
constexpr const char* MainScene = "scenes/Main.json";

// Counts error lines and keeps them for the report; everything else is dropped so a long run
// stays quiet and its memory flat.
class CountingLog final : public engine::LogHandler {
public:
    void Write(const engine::LogEntry& entry) override {
        if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
            entry.type != engine::LogType::Assert)
            return;
        // Only the first 20 errors are printed, but the count goes on, since the invariant check
        // and the report use it.
        if (++errors <= 20) std::fprintf(stderr, "simulate: error in the game: %s\n", entry.text.c_str());
    }
    int errors = 0;
};

// Where each counted customer last made progress.
struct Progress {
    engine::Vector3 position;
    // Game time when `position` was last set, so the customer has been standing about there ever
    // since.
    double since = 0.0;
    bool reported = false;
    uint64_t seen = 0;  // the last frame the customer was counted in
    int life = 0;       // a pooled customer comes again under the same id as a new one
};

std::string Clock(double seconds) {
    // The fraction is cut off, not rounded: 3725.9 seconds gives 01:02:05.
    const long s = static_cast<long>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

// Puts the camera on the track point nearest the floor's marker.
void ShowFloor(game::LevelController& level, engine::DollyBody& dolly, int floor) {
    if (floor < 0 || floor >= static_cast<int>(level.floorList.size())) return;
    const game::Floor* f = level.floorList[static_cast<size_t>(floor)].Get();
    const engine::DollyTrack* track = dolly.path.Get();
    if (!f || !f->PathTransform || !track) return;
    const engine::Vector3 marker = f->PathTransform->transform().Position();
    // Tries 201 evenly spaced points, 0.005 of the track apart. Starting from the present position
    // keeps the camera where it is if no sample is nearer than the starting distance.
    float best = dolly.pathPosition, bestDistance = 1e30f;
    for (int i = 0; i <= 200; ++i) {
        const float t = static_cast<float>(i) / 200.0f;
        const float d = engine::Vector3::Distance(track->EvaluatePositionAtUnit(t), marker);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    dolly.pathPosition = best;
}

}  // namespace

Simulation::Simulation(SimulationOptions options) : options_(std::move(options)) {}

// Turns the absolute balance the game announces into gains and spending. From 100 to 130 adds 30
// to counted_; from 130 to 50 adds 80 to spentSinceLook_, which NamePurchases later uses as a
// price. Calls outside Play's loop are ignored through tracking_.
void Simulation::OnCurrencyUpdated(int value) {
    if (!tracking_) return;
    // Widened before subtracting, so two far apart int balances cannot overflow.
    const int64_t change = static_cast<int64_t>(value) - lastCurrency_;
    lastCurrency_ = value;
    if (change > 0) counted_ += change;
    if (change < 0) spentSinceLook_ -= change;
}

int Simulation::Run(std::string* error) {
    game::RegisterAllTypes();
    engine::Random::InitState(options_.seed);
    save_ = std::make_shared<SaveSnapshot>();
    // The store and the log handler must be in place before the scene loads, so that what the game
    // reads, writes and logs while loading already goes through them.
    engine::PlayerPrefs::SetStore(save_);
    auto log = std::make_shared<CountingLog>();
    std::shared_ptr<engine::LogHandler> previousLog = engine::Log::SetHandler(log);
    report_ = PacingReport{};
    report_.seed = options_.seed;
    soak_ = SoakChecks(options_.hours);

    auto library = std::make_shared<engine::DataLibrary>(options_.contentDir);
    engine::DataLibrary::SetDefault(library);
    int status = 0;
    {
        // The world lives in its own block so that it is destroyed while the counting log and the
        // in-memory store are still installed; both are taken out only afterwards.
        engine::World world;
        library->Attach(world);
        // A reload goes the game's own way; the data loaded once, so errors here are logged.
        world.SetSceneLoader([this](engine::World& w) {
            std::string why;
            if (!LoadScene(w, &why)) engine::Log::Error(why);
        });
        if (!LoadScene(world, error)) {
            status = 1;
        } else {
            // The error count goes in by reference: Play sees it rise while the game logs, without
            // knowing the handler.
            status = Play(world, log->errors, error);
        }
    }
    engine::Log::SetHandler(previousLog);
    engine::PlayerPrefs::SetStore(nullptr);
    return status;
}

bool Simulation::LoadScene(engine::World& world, std::string* error) {
    // Made before the scene, so it is the first to go when the scene is unloaded.
    world.CreateGameObject("Reload Watch")
        .AddComponent<ReloadWatch>()
        .OnUnload.Add(this, &Simulation::OnUnload);
    engine::DataErrors errors;
    if (engine::DataLibrary::Default().LoadScene(world, MainScene, &errors)) return true;
    // Only the first error is passed on; the rest of the list is dropped.
    if (error) *error = errors.empty() ? "the main scene did not load" : errors.front().ToString();
    return false;
}

// Runs while the old scene's objects are still there, which is the last chance to read its piles
// and purchases through the probe. It closes the books on the scene and leaves the comparison to
// Play, because the new scene has to be up first.
void Simulation::OnUnload() {
    if (!tracking_ || !probe_) return;
    // Piles and flying money are not saved: what is on them now is gone with the scene.
    const int64_t paid = probe_->Paid(), onPiles = probe_->OnPiles(), inFlight = probe_->InFlight();
    // Checked with the totals as they were before this scene is added to them; moving the
    // additions above this line would count its money twice.
    MoneyBalance money{paidInEarlierScenes_ + paid, onPiles, inFlight, counted_, droppedAtReloads_};
    if (!money.Conserved()) report_.buildings.back().moneyConservedEveryFrame = false;
    if (!money.Conserved() && report_.moneyConservedEveryFrame) {
        report_.moneyConservedEveryFrame = false;
        std::fprintf(stderr, "simulate: money not conserved when the scene was unloaded\n");
    }
    // With 500 paid, 30 on piles and 20 in flight, 500 moves to the earlier scenes' total and 50
    // to the dropped total, so the balance can go on across the reload.
    paidInEarlierScenes_ += paid;
    droppedAtReloads_ += onPiles + inFlight;
    savedAtUnload_ = save_->Values();
    boughtAtUnload_ = probe_->Bought();
    // levelIndexAtLoad_ dates from BeginBuilding, so a plain reload of the same building gives
    // false and a move to the next one gives true.
    levelChanged_ = game::DataManager::CurrentLevelIndex() != levelIndexAtLoad_;
    unloaded_ = true;
}

namespace {

// The global upgrades, which every building shares.
bool IsGlobal(const std::string& purchase) {
    return purchase.starts_with("income level ") || purchase.starts_with("popularity level ");
}

}  // namespace

// Compares the save and the purchases with the copies OnUnload took. For the same building both
// must match exactly. After a change of building two things are allowed: new flag keys of the new
// level, and the loss of purchases that belonged to the old one. Each mismatch is printed, and the
// return value tells Play whether to stop.
bool Simulation::CheckReload(GameProbe& probe, double time) {
    ++soak_.reloads;
    SavedValues expected = savedAtUnload_;
    std::set<std::string> expectedBought = boughtAtUnload_;
    if (levelChanged_) {
        // A part open from the start saves its flag, "<level index><key>", as the level starts.
        const std::string prefix = std::to_string(game::DataManager::CurrentLevelIndex());
        // The exact length keeps level indices apart: for index 1 a key must have 37 characters,
        // so one of index 12, with 38, does not pass although it starts with "1". Only keys absent
        // before are accepted; a changed value under an old key still counts as a difference.
        for (const auto& [key, value] : save_->Values())
            if (!expected.contains(key) && key.starts_with(prefix) && key.size() == prefix.size() + 36)
                expected.emplace(key, value);
        // Global upgrades must survive the move. Anything else listed as bought in the new
        // building is reported, since it is no longer expected.
        std::erase_if(expectedBought, [](const std::string& name) { return !IsGlobal(name); });
    }
    std::vector<std::string> differences = SaveSnapshot::Differences(expected, save_->Values());
    const std::set<std::string> bought = probe.Bought();
    for (const std::string& name : expectedBought)
        if (!bought.count(name)) differences.push_back("no longer bought: " + name);
    for (const std::string& name : bought)
        if (!expectedBought.count(name)) differences.push_back("bought by the reload: " + name);
    if (differences.empty()) return true;
    ++soak_.reloadMismatches;
    for (const std::string& d : differences)
        std::fprintf(stderr, "simulate: after the reload at %s: %s\n", Clock(time).c_str(), d.c_str());
    return false;
}

// Opens a new entry in report_.buildings and notes the run-wide error and stuck counts, so that
// Play can give this building only what came after. It must run before the first frame, as the
// rest of the code takes buildings.back() without checking.
void Simulation::BeginBuilding(GameProbe& probe, double time, int errorLines) {
    levelIndexAtLoad_ = game::DataManager::CurrentLevelIndex();
    BuildingRun run;
    run.levelIndex = levelIndexAtLoad_;
    run.levelId = probe.LevelId();
    run.startedAt = time;
    report_.buildings.push_back(run);
    errorsBeforeBuilding_ = errorLines;
    stuckBeforeBuilding_ = report_.stuckCustomers;
    // Counts entries, not different levels: in a soak a building visited again gets an entry of
    // its own.
    if (static_cast<int>(report_.buildings.size()) >= probe.LevelCount()) soak_.EveryBuildingLoaded();
}

// Returns true only when the run should stop. Finishing a building is recorded once, because
// completedAt, when already set, ends the call early; the run stops when as many buildings are
// completed as there are levels, unless it is a soak.
bool Simulation::WatchLevelEnd(GameProbe& probe, double time) {
    BuildingRun& run = report_.buildings.back();
    const game::GameManager* game = probe.Game();
    if (run.completedAt || !game || game->GameState() != game::GameState::Complete) return false;
    run.completedAt = time;
    PacingEvent e;
    e.kind = PacingEvent::Kind::LevelComplete;
    e.time = time;
    e.what = run.levelId + " finished";
    e.currencyAfter = game::DataManager::Currency();
    e.building = report_.buildings.size() - 1;
    report_.events.push_back(e);
    if (report_.BuildingsCompleted() < probe.LevelCount()) return false;
    // A soak goes round the list again; the goal was reached the first time.
    if (!report_.everythingBoughtAt) report_.everythingBoughtAt = time;
    return !options_.soak;
}

// Finds what was bought by comparing the probe's present set with the one from the last look.
// `bought` is then replaced, so it always holds the state the next call compares with.
void Simulation::NamePurchases(GameProbe& probe, std::set<std::string>& bought, double time) {
    std::set<std::string> now = probe.Bought();
    std::vector<std::string> fresh;
    for (const std::string& name : now)
        if (!bought.count(name)) fresh.push_back(name);
    // One currency drop per purchase: split what was spent in the order the names sort, the
    // last taking the rest (a frame rarely holds two).
    int64_t left = spentSinceLook_;
    for (size_t i = 0; i < fresh.size(); ++i) {
        PacingEvent e;
        e.kind = PacingEvent::Kind::Purchase;
        e.time = time;
        e.what = fresh[i];
        // Every name but the last gets 0: if 150 was spent and two names are new, the prices are 0
        // and 150, which keeps the sum right.
        e.price = i + 1 == fresh.size() ? left : 0;
        left -= e.price;
        e.currencyAfter = game::DataManager::Currency();
        e.building = report_.buildings.size() - 1;
        report_.events.push_back(e);
    }
    // If money went but no new name has appeared yet, the amount stays and is added to the price
    // found at a later look.
    if (!fresh.empty()) spentSinceLook_ = 0;
    bought = std::move(now);
}

// Runs the frame loop until the time limit, a reached goal or, with checkInvariants, a broken
// rule, then fills in the totals and writes the output. On failure it returns 1 and puts the
// reason in `error`, if given.
int Simulation::Play(engine::World& world, const int& errorLines, std::string* error) {
    GameProbe probe(world);
    PlayerBot bot(world, probe);
    // Separate streams from the game's own generator, so each option changes only its part.
    std::mt19937_64 seeds(options_.seed ^ 0x5eed5eed5eedULL);
    // Both seeds are drawn whether or not the options are on, and in this order, so switching on
    // random fingers does not move the reload moments.
    RandomFingers fingers(world, seeds());
    std::vector<double> reloadAt;
    {
        std::mt19937_64 moments(seeds());
        std::uniform_real_distribution<double> anywhere(0.0, options_.hours * 3600.0);
        for (int i = 0; i < options_.reloads; ++i) reloadAt.push_back(anywhere(moments));
        // Sorted latest first, so the next reload is at the back and pop_back removes it: 100, 900
        // and 4000 are stored as 4000, 900, 100.
        std::sort(reloadAt.rbegin(), reloadAt.rend());
    }
    probe_ = &probe;
    // The starting balance is the base, so money already in the save does not count as earned.
    lastCurrency_ = game::DataManager::Currency();
    counted_ = 0;
    spentSinceLook_ = 0;
    paidInEarlierScenes_ = 0;
    droppedAtReloads_ = 0;
    unloaded_ = false;
    levelChanged_ = false;
    tracking_ = true;
    report_.buildings.clear();
    BeginBuilding(probe, 0.0, 0);
    // Frames left before a reload is checked: the first two frames of the new scene (Start runs
    // in the first) run with no finger moving, so nothing but the reload can change the save.
    int checkReloadIn = 0;
    game::DataManager::OnCurrencyUpdated.Add(this, &Simulation::OnCurrencyUpdated);

    const double limit = options_.hours * 3600.0;
    const bool terminal = options_.progress && isatty(STDERR_FILENO);
    // What is owned at the start must not appear in the report as a purchase; the tutorial flags
    // below are read early for the same reason.
    std::set<std::string> bought = probe.Bought();
    bool tutorial[3] = {game::DataManager::IsStoreTutorial(), game::DataManager::IsStairTutorial(),
                        game::DataManager::IsDragTutorial()};
    const char* tutorialNames[3] = {"tutorial: first shop", "tutorial: stairs", "tutorial: camera drag"};
    std::unordered_map<engine::ObjectId, Progress> progress;
    double nextSample = 0.0, nextProgress = ProgressEvery;
    // A value the write count will not reach in practice, which forces the first look at whether
    // everything is bought.
    uint64_t writesLookedAt = ~uint64_t{0};
    int status = 0;

    // The small margin keeps a clock that rounding left just short of the limit from costing one
    // more frame.
    while (world.Time() < limit - 1e-9) {
        // A reload that falls due while another is being checked waits until that check is done.
        if (!reloadAt.empty() && world.Time() >= reloadAt.back() && checkReloadIn == 0) {
            reloadAt.pop_back();
            game::LevelManager::ReloadScene();
        }
        if (checkReloadIn == 0) {
            bot.BeforeStep();
            if (options_.randomFingers) fingers.BeforeStep();
        }
        world.Step(Step);
        const double t = world.Time();
        // OnUnload sets this for any unload, so reloads asked for above and scene changes made by
        // the game take the same path.
        if (unloaded_) {
            unloaded_ = false;
            writesLookedAt = ~uint64_t{0};  // a new scene's buttons show their own texts
            probe.Refresh();
            // Lowered to 1 further down in this same frame; the next frame runs without input,
            // lowers it to 0 and makes the check.
            checkReloadIn = 2;
            if (levelChanged_) {
                BeginBuilding(probe, t, errorLines);
                bot.Forget();
                bought = probe.Bought();
            }
        }
        if (checkReloadIn > 0 && --checkReloadIn == 0) {
            const bool same = CheckReload(probe, t);
            // Cleared only now, because CheckReload still needs it to choose what to expect.
            levelChanged_ = false;
            if (!same && options_.checkInvariants) {
                if (error) *error = "a reload changed the save at " + Clock(t) + " (see the lines above)";
                status = 1;
                break;
            }
        }
        // In a soak, popularity is held at no less than the customer limit once this tutorial flag
        // is set. The comparison avoids setting it again in every frame.
        if (options_.soak && game::DataManager::IsDragTutorial() &&
            game::DataManager::Popularity() < static_cast<float>(game::CustomerManager::MaxCostumerCount))
            game::DataManager::SetPopularity(static_cast<float>(game::CustomerManager::MaxCostumerCount));
        if (soak_.AfterFrame(t) && options_.progress && options_.soak)
            std::fprintf(stderr, "%ssimulate: resident memory at %s: %.1f MB\n", terminal ? "\r" : "",
                         Clock(t).c_str(), static_cast<double>(soak_.Memory().back().bytes) / 1e6);
        const uint64_t frame = world.FrameCount();

        if (spentSinceLook_ > 0) NamePurchases(probe, bought, t);
        const bool steps[3] = {game::DataManager::IsStoreTutorial(), game::DataManager::IsStairTutorial(),
                               game::DataManager::IsDragTutorial()};
        for (int i = 0; i < 3; ++i) {
            // Records the change from false to true only, so a flag that stays set gives a single
            // event.
            if (steps[i] && !tutorial[i]) {
                PacingEvent e;
                e.kind = PacingEvent::Kind::Tutorial;
                e.time = t;
                e.what = tutorialNames[i];
                e.currencyAfter = game::DataManager::Currency();
                e.building = report_.buildings.size() - 1;
                report_.events.push_back(e);
            }
            tutorial[i] = steps[i];
        }

        MoneyBalance money{paidInEarlierScenes_ + probe.Paid(), probe.OnPiles(), probe.InFlight(), counted_,
                           droppedAtReloads_};
        BuildingRun& building = report_.buildings.back();
        // The building and the whole run have separate flags: a later building can be marked too,
        // while the message is printed just for the first break of the run.
        if (!money.Conserved()) building.moneyConservedEveryFrame = false;
        if (!money.Conserved() && report_.moneyConservedEveryFrame) {
            report_.moneyConservedEveryFrame = false;
            std::fprintf(
                stderr,
                "simulate: money not conserved at %.3f s: paid %lld, piles %lld, flight %lld, counted %lld\n",
                t, static_cast<long long>(money.paid), static_cast<long long>(money.onPiles),
                static_cast<long long>(money.inFlight), static_cast<long long>(money.counted));
        }
        report_.money = money;

        const int counted = probe.CountedCustomers();
        report_.maxCountedCustomers = std::max(report_.maxCountedCustomers, counted);
        if (const game::CustomerManager* manager = probe.Customers()) {
            // Updated in place: entries of customers no longer counted go at the end of the frame.
            for (const auto& c : manager->activeCustomerList) {
                const game::CustomerController* customer = c.Get();
                if (!customer) continue;
                const engine::Vector3 at = customer->transform().Position();
                auto [it, fresh] =
                    progress.try_emplace(customer->Id(), Progress{at, t, false, frame, customer->Reuses()});
                Progress& p = it->second;
                // The same id with another reuse count is a new customer, so the old position,
                // time and reported mark must not carry over, or it could be called stuck on
                // arrival.
                if (!fresh && p.life != customer->Reuses()) {
                    p = Progress{at, t, false, frame, customer->Reuses()};
                    fresh = true;
                }
                p.seen = frame;
                // Measured from the last stored position, not from the last frame, so slow walking
                // counts: at 0.1 a frame, the third frame is 0.3 away and restarts the clock.
                if (!fresh && engine::Vector3::Distance(at, p.position) > 0.25f) {
                    p.position = at;
                    p.since = t;
                }
                if (!p.reported && t - p.since > StuckSeconds) {
                    p.reported = true;
                    ++report_.stuckCustomers;
                    std::fprintf(
                        stderr,
                        "simulate: a customer has been counted for %.0f s without progress at %.1f s\n",
                        StuckSeconds, t);
                }
            }
            // Customers not seen in this frame are forgotten; one that is counted again later
            // starts with a fresh clock.
            std::erase_if(progress, [frame](const auto& entry) { return entry.second.seen != frame; });
        }

        if (t >= nextSample) {
            report_.currency.push_back({t, game::DataManager::Currency()});
            // Advancing by the interval, not from `t`, keeps the samples from drifting by part of
            // a frame each time.
            nextSample += SampleEvery;
        }
        if (options_.progress && t >= nextProgress) {
            std::fprintf(
                stderr,
                terminal ? "\rsimulate: %s of %s, %d purchases" : "simulate: %s of %s, %d purchases\n",
                Clock(t).c_str(), Clock(limit).c_str(), report_.Purchases());
            nextProgress += ProgressEvery;
        }

        building.errorLines = errorLines - errorsBeforeBuilding_;
        building.stuckCustomers = report_.stuckCustomers - stuckBeforeBuilding_;
        // These are running totals for the whole run, so without checkInvariants the run goes on
        // and the report shows them at the end.
        const bool broken = counted > game::CustomerManager::MaxCostumerCount || report_.stuckCustomers > 0 ||
                            !report_.moneyConservedEveryFrame || errorLines > 0;
        if (options_.checkInvariants && broken) {
            if (error) *error = "an invariant broke at " + Clock(t) + " (see the lines above)";
            status = 1;
            break;
        }
        if (WatchLevelEnd(probe, t)) break;
        // A level without a goal never ends: the run is over once everything is bought there.
        // What is bought is saved, and the buttons' "Max" follows the currency and tutorial
        // writes in the same call: nothing to look at again while the save was not written.
        if (!probe.Goal() && !report_.everythingBoughtAt && save_->Writes() != writesLookedAt) {
            writesLookedAt = save_->Writes();
            if (probe.EverythingBought()) {
                report_.everythingBoughtAt = t;
                if (!options_.soak) break;
            }
        }
    }
    if (terminal) std::fputc('\n', stderr);
    soak_.Finish(world.Time());
    soak_.randomGestures = options_.randomFingers ? fingers.Gestures() : 0;
    std::string memory;
    const bool flat = soak_.MemoryFlat(&memory);
    if (options_.soak || options_.reloads > 0 || options_.randomFingers) {
        // A soak with progress lines told each sample as it was taken.
        for (const MemorySample& m : soak_.Memory())
            if (!(options_.progress && options_.soak))
                std::fprintf(stderr, "simulate: resident memory at %s: %.1f MB\n", Clock(m.time).c_str(),
                             static_cast<double>(m.bytes) / 1e6);
        std::fprintf(stderr,
                     "simulate: %d reload(s), %d with a changed save; %lld dropped with the piles; %d random "
                     "gesture(s)\n",
                     soak_.reloads, soak_.reloadMismatches, static_cast<long long>(droppedAtReloads_),
                     soak_.randomGestures);
    }
    if (!memory.empty()) std::fprintf(stderr, "simulate: %s\n", memory.c_str());
    // Memory can fail the run only if nothing else has, so an earlier error message is not
    // overwritten.
    if (status == 0 && options_.checkInvariants && !flat) {
        if (error) *error = "resident memory is not flat: " + memory;
        status = 1;
    }
    report_.gameSeconds = world.Time();
    // Closes the currency series at the exact end, which may lie between two regular samples.
    report_.currency.push_back({world.Time(), game::DataManager::Currency()});
    report_.errorLines = errorLines;
    // The listener and the probe pointer must go before Play returns: the probe is a local object,
    // while the world is destroyed later, in Run, and an unload then must find nothing to read.
    game::DataManager::OnCurrencyUpdated.Remove(this, &Simulation::OnCurrencyUpdated);
    tracking_ = false;
    probe_ = nullptr;

    // Files are written for successful runs only; after a broken invariant the messages on stderr
    // are what remains.
    if (status == 0 && !options_.reportDir.empty() && !report_.Write(options_.reportDir, error)) status = 1;
    if (status == 0 && !options_.reportDir.empty()) {
        std::ofstream out(options_.reportDir + "/memory.csv", std::ios::binary);
        out << soak_.MemoryCsv();
        if (!out) {
            if (error) *error = "cannot write " + options_.reportDir + "/memory.csv";
            status = 1;
        }
    }
    // Comes last because it steps the world another 30 frames, half a second of game time, which
    // should not show in the report.
    if (status == 0 && !options_.screenshot.empty() && !Screenshot(world, probe, error)) status = 1;
    return status;
}

// Draws the finished world in an offscreen window of the asked size. Without a level or a dolly
// the camera stays where it is and the picture is still taken.
bool Simulation::Screenshot(engine::World& world, GameProbe& probe, std::string* error) {
    engine::WindowConfig config;
    config.width = options_.width;
    config.height = options_.height;
    config.offscreen = true;
    engine::GameWindow window;
    if (!window.Open(config, error)) return false;
    if (game::LevelController* level = probe.Level(); level && probe.Dolly())
        ShowFloor(*level, *probe.Dolly(), options_.floor);
    // A few frames let the camera settle on its new place and the screen lay out.
    window.Run(world, 30, Step);
    return window.SaveScreenshot(options_.screenshot, error);
}

}  // namespace app
