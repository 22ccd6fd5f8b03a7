#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/tools/LabelChecks.h"
#include "app/tools/TextMetrics.h"

namespace engine {
class DataLibrary;
class MemoryPreferencesStore;
class World;
}  // namespace engine

namespace app {

struct LabelAuditOptions {
    std::string contentDir;
    std::vector<std::pair<int, int>> sizes;  // screens to look at, width by height
    std::string picturesDir;                 // when set, a picture of every view goes there
};

// `storeys audit-labels`: plays every level of the level list headless in the states a player
// meets, puts the camera at each floor's stop and at both ends of its track, and checks that
// every world label, price tag, sign and screen element can be read there (LabelChecks), at
// each screen size.
class LabelAudit {
public:
    explicit LabelAudit(LabelAuditOptions options);

    // 0 when every label reads well, 1 when something does not or the data does not play;
    // `report` gets one line per finding and a last line that sums up.
    int Run(std::string* report);

    static std::vector<std::pair<int, int>> DefaultSizes() { return {{540, 960}, {720, 1560}, {1280, 720}}; }

private:
    struct Seen {
        int views = 0;
        std::string firstView;
        LabelFinding finding;
    };

    bool Load(engine::World& world, const std::shared_ptr<engine::MemoryPreferencesStore>& save,
              std::string* error);
    int LevelCount(std::string* error);
    bool AuditLevel(int levelIndex, std::string* error);
    void AuditViews(engine::World& world, const std::string& sceneName, bool withPanels, int sceneIndex);
    void Picture(engine::World& world, std::pair<int, int> size, const std::string& name);
    void Note(const std::string& size, const std::string& view, const std::vector<LabelFinding>& findings);

    LabelAuditOptions options_;
    std::shared_ptr<engine::DataLibrary> library_;
    TextMetrics metrics_;
    std::string levelName_;
    std::map<std::string, Seen> findings_;  // by size, kind and the objects
    std::vector<std::string> order_;        // keys in the order first found
    int views_ = 0;
};

int AuditLabels(const LabelAuditOptions& options);

}  // namespace app
