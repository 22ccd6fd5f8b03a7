#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class World;
class DollyBody;
}  // namespace engine

namespace game {
class CustomerManager;
class GameManager;
class LevelGoal;
class IncomeButton;
class LevelController;
class MoneySpawner;
class MoneyStashArea;
class PopularityButton;
class Stairs;
class StairsUnlockArea;
class StoreController;
class TouchController;
class UIFlyingCurrency;
class UILevelEnd;
class UnlockArea;
class UpgradeButton;
}  // namespace game

namespace app {

// Reads the state of a running game for tools that watch or play it, without changing it.
// The level's parts are found once (also inactive ones) and held by handle; Refresh() finds
// them again after a scene reload.
class GameProbe {
public:
    explicit GameProbe(engine::World& world);

    void Refresh();

    // Currency that customers paid, that lies on the piles (or is still dropping), and that is
    // flying to the counter.
    int64_t Paid() const;
    int64_t OnPiles() const;
    int64_t InFlight() const;
    int CountedCustomers() const;

    // What has been bought so far, one name each ("shop Shoes", "stairs 1", "upgrade Shoes",
    // "income level 2", "popularity level 3").
    std::set<std::string> Bought() const;
    // True once every shop, stairs and upgrade is bought and both upgrade lists show "Max".
    bool EverythingBought() const;

    const std::vector<engine::Handle<game::StoreController>>& Slots() const { return slots_; }
    const std::vector<engine::Handle<game::UnlockArea>>& UnlockAreas() const { return unlockAreas_; }
    const std::vector<engine::Handle<game::StairsUnlockArea>>& StairsAreas() const { return stairsAreas_; }
    const std::vector<engine::Handle<game::Stairs>>& AllStairs() const { return stairs_; }
    const std::vector<engine::Handle<game::UpgradeButton>>& UpgradeButtons() const { return upgrades_; }
    const std::vector<engine::Handle<game::MoneyStashArea>>& StashAreas() const { return stashAreas_; }
    game::IncomeButton* Income() const;
    game::PopularityButton* Popularity() const;
    game::CustomerManager* Customers() const;
    game::TouchController* Touch() const;
    game::LevelController* Level() const;
    engine::DollyBody* Dolly() const;
    game::GameManager* Game() const;
    // The current level's goal; null in a level that never finishes.
    game::LevelGoal* Goal() const;
    game::UILevelEnd* LevelEnd() const;
    // The name and the number of entries of the level list; "" and 0 without a level manager.
    std::string LevelId() const;
    int LevelCount() const;

    // The name a purchase of this part is reported under.
    static std::string SlotName(const game::StoreController& slot);
    static std::string StairsName(const game::Stairs& stairs);
    static bool ShowsMax(const game::IncomeButton& button);
    static bool ShowsMax(const game::PopularityButton& button);
    static int UpgradePrice(const game::UpgradeButton& button);

private:
    engine::World& world_;
    std::vector<engine::Handle<game::StoreController>> slots_;
    std::vector<engine::Handle<game::UnlockArea>> unlockAreas_;
    std::vector<engine::Handle<game::StairsUnlockArea>> stairsAreas_;
    std::vector<engine::Handle<game::Stairs>> stairs_;
    std::vector<engine::Handle<game::UpgradeButton>> upgrades_;
    std::vector<engine::Handle<game::MoneyStashArea>> stashAreas_;
    std::vector<engine::Handle<game::MoneySpawner>> spawners_;
    engine::Handle<game::IncomeButton> income_;
    engine::Handle<game::PopularityButton> popularity_;
    engine::Handle<game::CustomerManager> customers_;
    engine::Handle<game::UIFlyingCurrency> flying_;
    engine::Handle<game::TouchController> touch_;
    engine::Handle<game::LevelController> level_;
    engine::Handle<engine::DollyBody> dolly_;
    engine::Handle<game::GameManager> game_;
    engine::Handle<game::LevelGoal> goal_;
    engine::Handle<game::UILevelEnd> levelEnd_;
};

}  // namespace app
