/*
 * Builds the saves that put a level into the states to be audited: for each number of open floors,
 * one save per purchase variant. The setters of the game write to the global PlayerPrefs store, so
 * the code points that store at a new save, calls the setters and puts the former store back
 * before it returns. Each state starts from its own fresh save, so nothing carries over from the
 * one before.
 */
#include "app/tools/AuditScenes.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/Stairs.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UpgradeButton.h"

namespace app {

namespace {

enum class Bought { None, Every, EveryUpgraded, EveryOther, TheOthers };

struct Variant {
    Bought bought;
    const char* name;
};

constexpr Variant kVariants[] = {{Bought::None, "no shop bought"},
                                 {Bought::Every, "every shop bought"},
                                 {Bought::EveryUpgraded, "every shop bought and upgraded"},
                                 {Bought::EveryOther, "every other shop bought"},
                                 {Bought::TheOthers, "the other shops bought"}};

// The shop slots of one floor from left to right, so that "every other" alternates neighbours.
std::vector<game::StoreController*> SlotsOf(game::Floor& floor) {
    std::vector<game::StoreController*> slots =
        floor.gameObject().GetComponentsInChildren<game::StoreController>(true);
    // Stable, so slots at the same x keep the order in which the floor lists them and the variants
    // stay the same from run to run.
    std::stable_sort(slots.begin(), slots.end(), [](game::StoreController* a, game::StoreController* b) {
        return a->transform().Position().x < b->transform().Position().x;
    });
    return slots;
}

// The index counts the slots of one floor from 0. EveryOther takes slots 0, 2 and 4, TheOthers
// takes 1 and 3, so between them each slot is seen both bought beside unbought neighbours and the
// other way round.
bool Buys(Bought bought, size_t index) {
    switch (bought) {
        case Bought::None:
            return false;
        case Bought::Every:
        case Bought::EveryUpgraded:
            return true;
        case Bought::EveryOther:
            return index % 2 == 0;
        case Bought::TheOthers:
            return index % 2 == 1;
    }
    return false;
}

}  // namespace

std::shared_ptr<engine::MemoryPreferencesStore> AuditScenes::Fresh(int levelIndex) {
    auto save = std::make_shared<engine::MemoryPreferencesStore>();
    std::shared_ptr<engine::PreferencesStore> before = engine::PlayerPrefs::Store();
    engine::PlayerPrefs::SetStore(save);
    game::DataManager::SetCurrentLevelIndex(levelIndex);
    game::DataManager::SetIsStoreTutorial(true);
    game::DataManager::SetIsStairTutorial(true);
    game::DataManager::SetIsDragTutorial(true);
    engine::PlayerPrefs::SetStore(before);
    return save;
}

std::vector<AuditScene> AuditScenes::Of(engine::World& world, int levelIndex) {
    std::vector<AuditScene> scenes;
    game::LevelController* level = world.FindObjectOfType<game::LevelController>(true);
    if (!level) return scenes;
    std::vector<game::Floor*> floors;
    // Handles that no longer resolve are dropped here, so the loops below can use the pointers
    // unchecked.
    for (const engine::Handle<game::Floor>& floor : level->floorList)
        if (game::Floor* f = floor.Get()) floors.push_back(f);
    std::shared_ptr<engine::PreferencesStore> before = engine::PlayerPrefs::Store();
    // `open` is a count, not an index: at 3 the scene is named "floors 0 to 2 open". A level with
    // 3 floors gives 3 x 5 = 15 scenes, and the first has one floor open and no shop bought.
    for (size_t open = 1; open <= floors.size(); ++open) {
        for (const Variant& variant : kVariants) {
            AuditScene scene;
            scene.openFloors = static_cast<int>(open);
            scene.name = (open == 1 ? std::string("floor 0 open")
                                    : "floors 0 to " + std::to_string(open - 1) + " open") +
                         ", " + variant.name;
            scene.save = Fresh(levelIndex);
            // Must come after Fresh, which puts back the store it found, and before the setters
            // below, which would otherwise write into another save.
            engine::PlayerPrefs::SetStore(scene.save);
            for (size_t f = 0; f < open; ++f) {
                if (game::Stairs* stairs = floors[f]->stair.Get()) stairs->SetHasUnlocked(true);
                std::vector<game::StoreController*> slots = SlotsOf(*floors[f]);
                for (size_t s = 0; s < slots.size(); ++s) {
                    if (!Buys(variant.bought, s)) continue;
                    slots[s]->SetHasUnlocked(true);
                    game::Store* store = slots[s]->store.Get();
                    // A slot without a store or an upgrade button simply stays bought without an
                    // upgrade.
                    game::UpgradeButton* upgrade = store ? store->upgradeButton.Get() : nullptr;
                    if (upgrade && variant.bought == Bought::EveryUpgraded) upgrade->SetHasUpgrade(true);
                }
            }
            scenes.push_back(std::move(scene));
        }
    }
    engine::PlayerPrefs::SetStore(before);
    return scenes;
}

}  // namespace app
