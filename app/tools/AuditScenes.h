#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MemoryPreferencesStore;
class World;
}  // namespace engine

namespace app {

// A save that shows one level in one state a player meets: the floors up to one open and the
// stairs above it for sale, with none, some or all of the open floors' shops bought, and the
// tutorial done.
struct AuditScene {
    std::string name;
    int openFloors = 1;
    std::shared_ptr<engine::MemoryPreferencesStore> save;
};

class AuditScenes {
public:
    // The save that shows level `levelIndex` fresh, with the tutorial done.
    static std::shared_ptr<engine::MemoryPreferencesStore> Fresh(int levelIndex);
    // Every state of the level in `world`, which was loaded from Fresh(levelIndex). The saves
    // are written through the level's own objects, so their keys are the game's.
    static std::vector<AuditScene> Of(engine::World& world, int levelIndex);
};

}  // namespace app
