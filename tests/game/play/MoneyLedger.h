#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/ObjectId.h"

#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace game {
class MoneySpawner;
class MoneyStashArea;
class UIFlyingCurrency;
}  // namespace game

namespace play {

// Follows where the money of a running level is, frame by frame, from what the game shows:
// - paid: every value the shops' spawners were asked to pay;
// - to drop: paid but not yet on a pile (drops still to come);
// - on piles: the money lying on the piles' places;
// - collected: money that left a pile because a finger collected it (its collider went off);
// - added: the rises of the currency (icons arriving at the counter); spent: its falls.
// Money can only move along that road, so at every frame
//   paid == to drop + on piles + collected, and collected - added (the icons in flight) is what
//   the flying-currency layer says it carries, never below zero. Together:
//   paid == to drop + on piles + in flight + added.
class MoneyLedger {
public:
    // Follows the piles and spawners of the loaded level, and the currency from now on;
    // Observe() must then run after every frame.
    explicit MoneyLedger(engine::World& world);
    ~MoneyLedger();
    MoneyLedger(const MoneyLedger&) = delete;
    MoneyLedger& operator=(const MoneyLedger&) = delete;

    // Reads the piles and spawners after a frame. Returns "" when the money adds up, otherwise
    // what does not.
    std::string Observe();

    int64_t Paid() const { return paid_; }
    int64_t ToDrop() const { return toDrop_; }
    int64_t OnPiles() const { return onPiles_; }
    int64_t Collected() const { return collected_; }
    int64_t Added() const { return added_; }
    int64_t Spent() const { return spent_; }
    int64_t InFlight() const { return collected_ - added_; }

    void OnCurrencyUpdated(int value);

private:
    int64_t paid_ = 0;
    int64_t toDrop_ = 0;
    int64_t onPiles_ = 0;
    int64_t collected_ = 0;
    int64_t added_ = 0;
    int64_t spent_ = 0;
    int lastCurrency_ = 0;
    std::vector<engine::Handle<game::MoneySpawner>> spawners_;
    std::vector<engine::Handle<game::MoneyStashArea>> piles_;
    engine::Handle<game::UIFlyingCurrency> flying_;
    // The money on a place after the last frame, with its value then.
    std::unordered_map<engine::ObjectId, int> onPlaces_;
};

}  // namespace play
