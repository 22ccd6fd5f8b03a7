/*
 * Looks up the level's parts once, keeps handles to them, and answers questions about money,
 * customers and purchases from their present state. Refresh fills the handles, and the other
 * instance methods resolve them anew at each call, so answers follow the game from frame to frame
 * without another search. A part that is gone is skipped or gives 0, an empty text or null. The
 * names made here for shops, stairs and upgrades are the keys under which purchases are told
 * apart.
 */
#include "app/sim/GameProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/vcam/DollyBody.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGoal.h"
#include "game/level/LevelManager.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/IncomeButton.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/money/PopularityButton.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UILevelEnd.h"

namespace app {

namespace {

template <class T>
std::vector<engine::Handle<T>> FindAll(const engine::World& world) {
    std::vector<engine::Handle<T>> out;
    for (T* t : world.FindObjectsOfType<T>(true)) out.emplace_back(t);
    return out;
}

template <class T>
engine::Handle<T> FindOne(const engine::World& world) {
    return world.FindObjectOfType<T>(true);
}

}  // namespace

GameProbe::GameProbe(engine::World& world) : world_(world) {
    Refresh();
}

// Replaces all the handles together, so that none is left from the scene before. Until it runs
// after a reload, sums and lists cover only those old parts that still resolve.
void GameProbe::Refresh() {
    slots_ = FindAll<game::StoreController>(world_);
    unlockAreas_ = FindAll<game::UnlockArea>(world_);
    stairsAreas_ = FindAll<game::StairsUnlockArea>(world_);
    stairs_ = FindAll<game::Stairs>(world_);
    upgrades_ = FindAll<game::UpgradeButton>(world_);
    stashAreas_ = FindAll<game::MoneyStashArea>(world_);
    spawners_ = FindAll<game::MoneySpawner>(world_);
    income_ = FindOne<game::IncomeButton>(world_);
    popularity_ = FindOne<game::PopularityButton>(world_);
    customers_ = FindOne<game::CustomerManager>(world_);
    flying_ = FindOne<game::UIFlyingCurrency>(world_);
    touch_ = FindOne<game::TouchController>(world_);
    level_ = FindOne<game::LevelController>(world_);
    dolly_ = FindOne<engine::DollyBody>(world_);
    game_ = FindOne<game::GameManager>(world_);
    goal_ = FindOne<game::LevelGoal>(world_);
    levelEnd_ = FindOne<game::UILevelEnd>(world_);
}

// This getter and those below resolve the handle at the time of the call. The result can be null
// and is meant for use at once; a pointer kept over a reload would outlive its object.
game::IncomeButton* GameProbe::Income() const {
    return income_.Get();
}
game::PopularityButton* GameProbe::Popularity() const {
    return popularity_.Get();
}
game::CustomerManager* GameProbe::Customers() const {
    return customers_.Get();
}
game::TouchController* GameProbe::Touch() const {
    return touch_.Get();
}
game::LevelController* GameProbe::Level() const {
    return level_.Get();
}
engine::DollyBody* GameProbe::Dolly() const {
    return dolly_.Get();
}

game::GameManager* GameProbe::Game() const {
    return game_.Get();
}
game::LevelGoal* GameProbe::Goal() const {
    return goal_.Get();
}
game::UILevelEnd* GameProbe::LevelEnd() const {
    return levelEnd_.Get();
}

// Goes from the game manager to its level manager to the level's data; a missing link on the way
// gives an empty text.
std::string GameProbe::LevelId() const {
    const game::GameManager* game = game_.Get();
    const game::LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevelData.levelId : std::string();
}

int GameProbe::LevelCount() const {
    const game::GameManager* game = game_.Get();
    const game::LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? static_cast<int>(levels->levels.size()) : 0;
}

// A spawner whose handle no longer resolves drops out of the sum, so totals taken before and after
// a reload cannot be compared directly.
int64_t GameProbe::Paid() const {
    int64_t sum = 0;
    for (const auto& s : spawners_)
        if (const game::MoneySpawner* spawner = s.Get()) sum += spawner->ValuePaid();
    return sum;
}

// Adds what the spawners have still to drop and what already lies on the stash areas. With 30 to
// drop and piles of 20 and 50 the result is 100; leaving out the first part would make money
// vanish while it drops.
int64_t GameProbe::OnPiles() const {
    int64_t sum = 0;
    for (const auto& s : spawners_)
        if (const game::MoneySpawner* spawner = s.Get()) sum += spawner->ValueToDrop();
    for (const auto& a : stashAreas_)
        if (const game::MoneyStashArea* area = a.Get()) sum += area->ValueOnPile();
    return sum;
}

int64_t GameProbe::InFlight() const {
    const game::UIFlyingCurrency* flying = flying_.Get();
    return flying ? flying->ValueInFlight() : 0;
}

int GameProbe::CountedCustomers() const {
    const game::CustomerManager* manager = customers_.Get();
    if (!manager) return 0;
    int count = 0;
    // The list can hold empty entries, so its size may be larger than the number of customers.
    for (const auto& c : manager->activeCustomerList)
        if (c) ++count;
    return count;
}

std::string GameProbe::SlotName(const game::StoreController& slot) {
    return slot.gameObject().Name();
}

// Stairs go by the name of their parent object, or by their own when they stand at the top of the
// scene.
std::string GameProbe::StairsName(const game::Stairs& stairs) {
    const engine::GameObject* parent = stairs.gameObject().Parent();
    return parent ? parent->Name() : stairs.gameObject().Name();
}

// A button at its top level says so in its level text (its cost text is hidden then).
bool GameProbe::ShowsMax(const game::IncomeButton& button) {
    // The comparison is exact: a button that worded its top level differently would keep
    // EverythingBought from ever becoming true.
    const engine::Text* text = button.levelText.Get();
    return text && text->text() == "Max";
}

bool GameProbe::ShowsMax(const game::PopularityButton& button) {
    const engine::Text* text = button.levelText.Get();
    return text && text->text() == "Max";
}

// Follows the button to its store and on to the slot that holds the price. 0 also stands for a
// broken link, so it need not mean that the upgrade is free.
int GameProbe::UpgradePrice(const game::UpgradeButton& button) {
    const game::Store* store = button._store.Get();
    const game::StoreController* slot = store ? store->_storeController.Get() : nullptr;
    return slot ? slot->upgradePrice : 0;
}

// The result is built anew from the present state, so a caller can find new purchases by comparing
// two sets. Names are the only keys: two parts with the same name would count as one.
std::set<std::string> GameProbe::Bought() const {
    std::set<std::string> out;
    for (const auto& s : slots_) {
        const game::StoreController* slot = s.Get();
        // A shop open from the start was not paid for, so it is no purchase; the same goes for
        // stairs below.
        if (slot && !slot->UnlockedByDefault && slot->HasUnlocked()) out.insert("shop " + SlotName(*slot));
    }
    for (const auto& s : stairs_) {
        const game::Stairs* stairs = s.Get();
        if (stairs && !stairs->UnlockedByDefault && stairs->HasUnlocked())
            out.insert("stairs " + StairsName(*stairs));
    }
    for (const auto& u : upgrades_) {
        const game::UpgradeButton* button = u.Get();
        const game::Store* store = button ? button->_store.Get() : nullptr;
        const game::StoreController* slot = store ? store->_storeController.Get() : nullptr;
        // An upgrade is named after its shop's slot, or after the button itself when the slot
        // cannot be reached.
        if (button && button->HasUpgrade())
            out.insert("upgrade " + (slot ? SlotName(*slot) : button->gameObject().Name()));
    }
    // Level 1 is where a game starts, so names begin at 2: at level 3 the set holds "income level
    // 2" and "income level 3". The levels come from DataManager and not from the buttons, so they
    // are listed even when a button is missing.
    for (int level = 2; level <= game::DataManager::IncomeButtonLevel(); ++level)
        out.insert("income level " + std::to_string(level));
    for (int level = 2; level <= game::DataManager::PopuarityButtonlevel(); ++level)
        out.insert("popularity level " + std::to_string(level));
    return out;
}

// Stops at the first part not yet bought. Parts whose handle is empty are passed over, but without
// both the income and the popularity button the answer is false, so a scene that lacks them does
// not count as finished.
bool GameProbe::EverythingBought() const {
    for (const auto& s : slots_)
        if (s && !s->HasUnlocked()) return false;
    for (const auto& s : stairs_)
        if (s && !s->HasUnlocked()) return false;
    for (const auto& u : upgrades_)
        if (u && !u->HasUpgrade()) return false;
    const game::IncomeButton* income = income_.Get();
    const game::PopularityButton* popularity = popularity_.Get();
    return income && popularity && ShowsMax(*income) && ShowsMax(*popularity);
}

}  // namespace app
