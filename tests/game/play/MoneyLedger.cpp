/*
 * Balances the money from two sources: a poll of the spawners and piles, and currency callbacks
 * that arrive between polls. Observe() totals what the level reports, compares the objects on the
 * piles with those of its previous call to find what was collected, and only then tests the sums.
 * Money that landed and left between two calls would be missed, which is why no frame may be
 * skipped.
 */
#include "MoneyLedger.h"

#include <unordered_set>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DataManager.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/ui/UIFlyingCurrency.h"

namespace play {

// The present currency is the baseline, so the starting money does not count as added. Collected
// money starts at zero, so the ledger has to be made before any is collected.
MoneyLedger::MoneyLedger(engine::World& world) : lastCurrency_(game::DataManager::Currency()) {
    // Every slot of the level exists from the start, bought or not, so these lists are complete.
    for (game::MoneySpawner* spawner : world.FindObjectsOfType<game::MoneySpawner>(true))
        spawners_.emplace_back(spawner);
    for (game::MoneyStashArea* pile : world.FindObjectsOfType<game::MoneyStashArea>(true))
        piles_.emplace_back(pile);
    flying_ = world.FindObjectOfType<game::UIFlyingCurrency>(true);
    game::DataManager::OnCurrencyUpdated.Add(this, &MoneyLedger::OnCurrencyUpdated);
}

MoneyLedger::~MoneyLedger() {
    // The event is static and outlives the ledger, so the subscription must end here.
    game::DataManager::OnCurrencyUpdated.Remove(this, &MoneyLedger::OnCurrencyUpdated);
}

void MoneyLedger::OnCurrencyUpdated(int value) {
    // Widening before the subtraction keeps it from overflowing int. A change from 1000 to 800
    // gives -200 and raises spent_ by 200.
    int64_t change = static_cast<int64_t>(value) - lastCurrency_;
    if (change > 0) added_ += change;
    if (change < 0) spent_ -= change;
    lastCurrency_ = value;
}

std::string MoneyLedger::Observe() {
    paid_ = 0;
    toDrop_ = 0;
    for (const auto& handle : spawners_) {
        const game::MoneySpawner* spawner = handle.Get();
        if (!spawner) continue;
        paid_ += spawner->ValuePaid();
        toDrop_ += spawner->ValueToDrop();
    }
    onPiles_ = 0;
    std::unordered_map<engine::ObjectId, int> now;
    for (const auto& handle : piles_) {
        const game::MoneyStashArea* pile = handle.Get();
        if (!pile) continue;
        onPiles_ += pile->ValueOnPile();
        for (const auto& place : pile->StashPosHolders())
            if (const game::CollectableMoney* money = place.stashMoney.Get())
                now[money->Id()] = money->GetValue();
    }

    std::string problems;
    for (const auto& [id, value] : onPlaces_) {
        if (now.count(id)) continue;
        // The object is looked up by id because it may be gone by now. A failed lookup counts as a
        // fault, just like a collider that is still on.
        auto* money = dynamic_cast<game::CollectableMoney*>(engine::Object::Find(id));
        engine::Collider* collider = money ? money->boxCollider.Get() : nullptr;
        if (money && collider && !collider->enabled()) {
            collected_ += value;
        } else {
            problems += "money worth " + std::to_string(value) + " left its place without being collected; ";
            collected_ += value;  // counted once, so one fault is reported once
        }
    }
    onPlaces_ = std::move(now);

    // With three objects of 20 paid, one still to drop, one lying and one collected, 60 == 20 + 20
    // + 20 holds.
    if (paid_ != toDrop_ + onPiles_ + collected_)
        problems += "paid " + std::to_string(paid_) + " != to drop " + std::to_string(toDrop_) +
                    " + on piles " + std::to_string(onPiles_) + " + collected " + std::to_string(collected_) +
                    "; ";
    const game::UIFlyingCurrency* flying = flying_.Get();
    // Without a flying layer the carried value is zero, so collected money that has not been added
    // yet is reported.
    const int64_t carried = flying ? flying->ValueInFlight() : 0;
    if (InFlight() != carried)
        problems += "collected " + std::to_string(collected_) + " - added " + std::to_string(added_) +
                    " != the " + std::to_string(carried) + " the icons carry; ";
    if (InFlight() < 0)
        problems += "the currency rose by " + std::to_string(added_) + ", more than the " +
                    std::to_string(collected_) + " collected; ";
    return problems;
}

}  // namespace play
