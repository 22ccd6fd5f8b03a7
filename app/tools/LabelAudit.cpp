/*
 * Plays each level of the game without a window, in the states AuditScenes builds, and collects
 * the label problems LabelChecks finds from each camera stop at each screen size. Run sets up the
 * text metrics and the data library, counts the levels and hands them one by one to AuditLevel,
 * which loads a new world per state and passes it to AuditViews. Note merges the findings of all
 * views into one list for the report. The preferences store, log handler and screen size are
 * global; Run replaces them for the audit and resets them before it reports.
 */
#include "app/tools/LabelAudit.h"

#include <cmath>
#include <cstdio>

#include "app/tools/AuditScenes.h"
#include "app/tools/LabelCollector.h"
#include "app/tools/SceneOcclusion.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/render/GameWindow.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/DollyTrack.h"
#include "game/GameTypes.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "game/ui/UISettings.h"

namespace app {

namespace {

constexpr const char* kMainScene = "scenes/Main.json";
constexpr float kStep = 1.0f / 60.0f;
// Long enough for pop-ins, model swaps, the camera track's move to the last open floor and, in
// a building bought out, the level goal's wait and the level-end screen's pop-in.
constexpr int kSettleFrames = 180;
// Load seeds the generator with this each time, so a state plays out the same from run to run.
constexpr uint64_t kSeed = 1;

// Errors the game logs while it plays for the audit; anything else it says is not asked for.
class ErrorLog final : public engine::LogHandler {
public:
    void Write(const engine::LogEntry& entry) override {
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception ||
            entry.type == engine::LogType::Assert)
            errors.push_back(entry.text);
    }
    std::vector<std::string> errors;
};

std::string SizeName(std::pair<int, int> size) {
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

// The track point nearest a floor's marker: where the camera shows that floor.
float StopOf(const game::Floor& floor, const engine::DollyTrack& track) {
    // A floor without a marker gives -1, outside the track's 0 to 1, and StopsOf leaves it out.
    const engine::GameObject* marker = floor.PathTransform.Get();
    if (!marker) return -1.0f;
    const engine::Vector3 at = marker->transform().Position();
    float best = 0.0f, bestDistance = 1e30f;
    // Tries 201 evenly spaced points, so the result is exact to about half a step of 0.005. On a
    // tie the point nearer the start of the track wins.
    for (int i = 0; i <= 200; ++i) {
        const float t = static_cast<float>(i) / 200.0f;
        const float d = engine::Vector3::Distance(track.EvaluatePositionAtUnit(t), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

struct Stop {
    float position;
    int floor;  // the floor it shows
    std::string name;
};

// Each open floor's stop and both ends of the track, each place once; an end shows the floor
// whose stop is nearest.
std::vector<Stop> StopsOf(const game::LevelController& level, const engine::DollyTrack& track,
                          int openFloors) {
    std::vector<Stop> stops;
    // Positions closer than 0.001 count as one place and the first name stays: a floor whose stop
    // is at 0 keeps "camera at floor 0" and the start of the track isn't audited a second time.
    auto add = [&stops](float position, int floor, std::string name) {
        for (const Stop& s : stops)
            if (std::fabs(s.position - position) < 1e-3f) return;
        stops.push_back({position, floor, std::move(name)});
    };
    for (int f = 0; f < openFloors && f < static_cast<int>(level.floorList.size()); ++f)
        if (const game::Floor* floor = level.floorList[static_cast<size_t>(f)].Get())
            if (float t = StopOf(*floor, track); t >= 0.0f) add(t, f, "camera at floor " + std::to_string(f));
    auto nearest = [&stops](float position) {
        int floor = 0;
        // Larger than any distance on a track of length 1, so the first stop is accepted whatever
        // its place; without stops the answer is floor 0.
        float best = 2.0f;
        for (const Stop& s : stops)
            if (std::fabs(s.position - position) < best) {
                best = std::fabs(s.position - position);
                floor = s.floor;
            }
        return floor;
    };
    // Comes after the floors because `nearest` searches the stops added so far. With stops at 0.2
    // and 0.7, the start shows floor 0 and the end floor 1.
    add(0.0f, nearest(0.0f), "camera at the start of its track");
    add(1.0f, nearest(1.0f), "camera at the end of its track");
    return stops;
}

// The heights of a floor's storey: from a little below its floor (the sign on its front edge)
// to as far below the next floor; the lowest and highest storeys are open below and above.
std::pair<float, float> StoreyOf(const game::LevelController& level, int floor) {
    constexpr float kBelow = 0.5f;
    auto heightOf = [&level](size_t f) {
        const game::Floor* fl = level.floorList[f].Get();
        return fl ? fl->transform().Position().y : 0.0f;
    };
    const size_t f = static_cast<size_t>(floor);
    // With floors at heights 0, 3 and 6, floor 1 covers 2.5 to 5.5, floor 0 everything below 2.5
    // and floor 2 everything from 5.5 up. The caller includes the lower bound and excludes the
    // upper, so a label on a border belongs to one storey.
    const float low = f == 0 ? -1e30f : heightOf(f) - kBelow;
    const float high = f + 1 >= level.floorList.size() ? 1e30f : heightOf(f + 1) - kBelow;
    return {low, high};
}

void Steps(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
}

}  // namespace

LabelAudit::LabelAudit(LabelAuditOptions options) : options_(std::move(options)) {
    // AuditLevel takes the front of this list, so it must not stay empty.
    if (options_.sizes.empty()) options_.sizes = DefaultSizes();
}

bool LabelAudit::Load(engine::World& world, const std::shared_ptr<engine::MemoryPreferencesStore>& save,
                      std::string* error) {
    // The store and the seed are set before the scene loads, so that what its objects read or draw
    // at load already comes from this save and this seed. Run must have created the library by
    // then.
    engine::PlayerPrefs::SetStore(save);
    engine::Random::InitState(kSeed);
    library_->Attach(world);
    engine::DataErrors errors;
    if (library_->LoadScene(world, kMainScene, &errors)) return true;
    if (error)
        *error = errors.empty() ? std::string(kMainScene) + " did not load" : errors.front().ToString();
    return false;
}

// Returns 0 on failure, with the reason in `error`; a scene without levels counts as a failure
// too, so 0 isn't a valid count.
int LabelAudit::LevelCount(std::string* error) {
    engine::World world;
    if (!Load(world, AuditScenes::Fresh(0), error)) return 0;
    const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>(true);
    if (!levels || levels->levels.empty()) {
        if (error) *error = std::string(kMainScene) + " has no level manager with levels";
        return 0;
    }
    return static_cast<int>(levels->levels.size());
}

void LabelAudit::Note(const std::string& size, const std::string& view,
                      const std::vector<LabelFinding>& findings) {
    // Views without findings count as well; the summary line states how many were looked at.
    ++views_;
    for (const LabelFinding& f : findings) {
        // The view isn't part of the key, so a problem seen from several stops or states becomes
        // one entry with a counter. The size is part of it, so the same problem at two sizes is
        // reported twice.
        const std::string key = size + "|" + f.kind + "|" + f.label + "|" + f.other;
        auto [it, fresh] = findings_.try_emplace(key);
        if (fresh) {
            it->second.firstView = size + ", " + view;
            it->second.finding = f;
            // Remembers the order of first sight, which the report follows.
            order_.push_back(key);
        }
        ++it->second.views;
    }
}

// Runs the world for one more frame to draw it. A failed picture is only printed to standard error
// and doesn't change the result of the audit.
void LabelAudit::Picture(engine::World& world, std::pair<int, int> size, const std::string& name) {
    engine::WindowConfig config;
    config.width = size.first;
    config.height = size.second;
    config.offscreen = true;
    engine::GameWindow window;
    std::string error;
    if (!window.Open(config, &error) || window.Run(world, 1, kStep) != 1 ||
        !window.SaveScreenshot(options_.picturesDir + "/" + name + ".png", &error))
        std::fprintf(stderr, "audit-labels: no picture %s: %s\n", name.c_str(), error.c_str());
}

void LabelAudit::AuditViews(engine::World& world, const std::string& sceneName, bool withPanels,
                            int sceneIndex) {
    game::LevelController* level = world.FindObjectOfType<game::LevelController>();
    engine::DollyBody* dolly = world.FindObjectOfType<engine::DollyBody>();
    const engine::DollyTrack* track = dolly ? dolly->path.Get() : nullptr;
    if (!level || !dolly || !track) return;
    int openFloors = 0;
    for (const engine::Handle<game::Floor>& floor : level->floorList)
        if (floor && floor->stair && floor->stair->HasUnlocked()) ++openFloors;
    LabelCollector collector(metrics_);
    for (const auto& size : options_.sizes) {
        const std::string sizeName = SizeName(size);
        engine::Screen::SetSize(size.first, size.second);
        // A frame has to pass after a change of size or of track position before labels are
        // collected, or they would still stand where the previous view had them.
        Steps(world, 1);
        for (const Stop& stop : StopsOf(*level, *track, openFloors)) {
            dolly->pathPosition = stop.position;
            Steps(world, 1);
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) continue;
            const std::vector<Label> worldLabels = collector.WorldLabels(world);
            const std::vector<Label> screenLabels = collector.ScreenLabels(world);
            const SceneOcclusion occlusion(world);
            const auto [low, high] = StoreyOf(*level, stop.floor);
            // Runs parallel to worldLabels by index and marks those at the height of the storey
            // this stop shows. The others are still handed to the check, unmarked.
            std::vector<bool> counted;
            for (const Label& label : worldLabels)
                counted.push_back(label.position.y >= low && label.position.y < high);
            Note(sizeName, levelName_ + ", " + sceneName + ", " + stop.name,
                 LabelChecks::Check(worldLabels, counted, screenLabels, occlusion,
                                    camera->transform().Position()));
            if (!options_.picturesDir.empty())
                Picture(world, size,
                        levelName_ + "-" + sizeName + "-" + std::to_string(sceneIndex) + "-floor" +
                            std::to_string(stop.floor));
        }
        // The settings panel is looked at in the first state of a level only, once per size.
        if (!withPanels) continue;
        if (game::UISettings* settings = world.FindObjectOfType<game::UISettings>(true)) {
            settings->Show();
            // Gives the panel a third of a second to open before its labels are read.
            Steps(world, 20);
            Note(sizeName, levelName_ + ", the settings panel open",
                 LabelChecks::CheckScreen(collector.ScreenLabels(world)));
            // Closed again, with a frame to take effect, so that the next size starts without the
            // panel.
            settings->Hide();
            Steps(world, 1);
        }
    }
}

bool LabelAudit::AuditLevel(int levelIndex, std::string* error) {
    std::vector<AuditScene> scenes;
    {
        // Set before each load, because AuditViews leaves the last size of the list behind and
        // every state should settle at the same one.
        engine::Screen::SetSize(options_.sizes.front().first, options_.sizes.front().second);
        engine::World world;
        if (!Load(world, AuditScenes::Fresh(levelIndex), error)) return false;
        const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>(true);
        levelName_ = "level " + std::to_string(levelIndex);
        if (levels && levelIndex < static_cast<int>(levels->levels.size()))
            levelName_ = levels->levels[static_cast<size_t>(levelIndex)].levelId;
        // The first world serves only to find the level's name and write the saves. It is gone at
        // the end of this block, while the scenes live on because they share ownership of their
        // saves.
        scenes = AuditScenes::Of(world, levelIndex);
    }
    if (scenes.empty()) {
        if (error) *error = levelName_ + " has no level controller with floors";
        return false;
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        engine::Screen::SetSize(options_.sizes.front().first, options_.sizes.front().second);
        engine::World world;
        if (!Load(world, scenes[i].save, error)) return false;
        // 180 frames of 1/60 s are 3 seconds of play.
        Steps(world, kSettleFrames);
        AuditViews(world, scenes[i].name, i == 0, static_cast<int>(i));
    }
    return true;
}

int LabelAudit::Run(std::string* report) {
    // Comes before any scene is loaded, since the data names its component types and they must be
    // known by then.
    game::RegisterAllTypes();
    std::string error;
    // Fails before any global state is replaced, so there is nothing to put back on this path.
    if (!metrics_.Open(&error)) {
        if (report) *report = "audit-labels: cannot measure text: " + error + "\n";
        return 1;
    }
    library_ = std::make_shared<engine::DataLibrary>(options_.contentDir);
    auto log = std::make_shared<ErrorLog>();
    std::shared_ptr<engine::LogHandler> previousLog = engine::Log::SetHandler(log);
    std::shared_ptr<engine::PreferencesStore> previousStore = engine::PlayerPrefs::Store();
    bool played = true;
    const int levels = LevelCount(&error);
    played = levels > 0;
    // Stops at the first level that can't be played; the restoring below runs either way.
    for (int i = 0; played && i < levels; ++i) played = AuditLevel(i, &error);
    engine::Log::SetHandler(previousLog);
    engine::PlayerPrefs::SetStore(previousStore);
    engine::Screen::Reset();

    std::string out;
    if (!played) {
        if (report) *report = "audit-labels: " + error + "\n";
        return 1;
    }
    for (const std::string& key : order_) {
        // Printed with the first view that showed it; the number of views is added only when it is
        // above 1.
        const Seen& s = findings_[key];
        out += "audit-labels: " + s.firstView + ": " + s.finding.label + ": " + s.finding.problem;
        if (!s.finding.other.empty()) out += ": " + s.finding.other;
        if (s.views > 1) out += " (in " + std::to_string(s.views) + " views)";
        out += "\n";
    }
    for (const std::string& e : log->errors) out += "audit-labels: the game logged an error: " + e + "\n";
    // An error the game logged weighs as much as a label problem: one of either makes the status
    // 1.
    const size_t problems = order_.size() + log->errors.size();
    out += "audit-labels: " + std::to_string(views_) + " views of " + std::to_string(levels) +
           " level(s) at " + std::to_string(options_.sizes.size()) + " screen size(s): " +
           (problems == 0 ? "every label reads well" : std::to_string(problems) + " problem(s)") + "\n";
    if (report) *report = out;
    return problems == 0 ? 0 : 1;
}

int AuditLabels(const LabelAuditOptions& options) {
    std::string report;
    const int status = LabelAudit(options).Run(&report);
    // The report goes to standard output when all is well and to standard error otherwise.
    std::fputs(report.c_str(), status == 0 ? stdout : stderr);
    return status;
}

}  // namespace app
