/*
 * Keeps the grid of places on which dropped money lies. Initialize connects the spawner and lays
 * the first layer; GetNextStashPos then assigns places, adding a layer when none is free and
 * merging value into the first place's money once the grid may not grow. RemoveFromStas frees a
 * place for reuse when its money is collected. Places hold handles, so destroyed money frees its
 * place as well.
 */
#include "game/money/MoneyStashArea.h"

#include "engine/core/GameObject.h"
#include "game/core/LogManager.h"
#include "game/level/StoreController.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneySpawner.h"

namespace game {

bool MoneyStashArea::StashPosHolder::IsEmpty() const {
    return !stashMoney;
}

void MoneyStashArea::Initialize(StoreController& storeController) {
    _storeController = &storeController;
    if (MoneySpawner* spawner = gameObject().GetComponent<MoneySpawner>()) {
        moneySpawner = spawner;
        spawner->Initialize(gameObject());
    } else {
        LogManager::LogError("MoneyStashArea has no MoneySpawner on its object", this);
    }
    // Started up again (a slot reached by the level and by bought stairs): the money lying on
    // the pile stays where it is.
    if (_initialized) return;
    _initialized = true;
    _stashPosHolders.clear();
    if (xCount < 1 || zCount < 1) {
        // Money must have somewhere to go: a grid of one place instead of none.
        LogManager::LogError("MoneyStashArea needs xCount and zCount of at least 1; it uses 1", this);
        if (xCount < 1) xCount = 1;
        if (zCount < 1) zCount = 1;
    }
    AddOneRow();
}

void MoneyStashArea::AddOneRow() {
    // Strictly greater: layers are made while stashHeight is 0 to maxStashHeight.
    if (stashHeight > maxStashHeight) return;
    // Raised before use, so the first layer lies one stashOffset.y above the area. With
    // maxStashHeight 1, layers are added at heights 0 and 1 and refused at 2; a 3 by 2 grid thus
    // ends at 12 places.
    stashHeight += 1;
    const int h = stashHeight;
    // Places store world positions fixed at this moment; moving the area later does not move them.
    const engine::Vector3 origin = transform().Position();
    for (int i = 0; i < zCount; ++i) {
        for (int j = 0; j < xCount; ++j) {
            StashPosHolder place;
            place.stashPos = origin + engine::Vector3{stashOffset.x * static_cast<float>(j),
                                                      stashOffset.y * static_cast<float>(h),
                                                      stashOffset.z * static_cast<float>(i)};
            _stashPosHolders.push_back(place);
        }
    }
}

// Searches in creation order, so gaps left low in the pile are refilled before higher places. The
// pointer is valid only until AddOneRow next grows the vector.
MoneyStashArea::StashPosHolder* MoneyStashArea::FirstFree() {
    for (StashPosHolder& place : _stashPosHolders)
        if (place.IsEmpty()) return &place;
    return nullptr;
}

std::pair<engine::Vector3, bool> MoneyStashArea::GetNextStashPos(CollectableMoney& money,
                                                                 bool skipMoneyCount) {
    if (!FirstFree()) AddOneRow();
    // Searched again rather than reused, since AddOneRow may have just added places.
    if (StashPosHolder* place = FirstFree()) {
        if (!skipMoneyCount) place->stashMoney = &money;
        return {place->stashPos, false};
    }
    if (_stashPosHolders.empty()) return {transform().Position(), true};
    StashPosHolder& first = _stashPosHolders.front();
    // Full: the first place is taken, so its money is there to carry the merged value.
    if (CollectableMoney* carrier = first.stashMoney.Get()) carrier->AddValue(money.GetValue());
    return {first.stashPos, true};
}

engine::Vector3 MoneyStashArea::GetNextStashPos() {
    if (!FirstFree()) AddOneRow();
    if (StashPosHolder* place = FirstFree()) return place->stashPos;
    return _stashPosHolders.empty() ? transform().Position() : _stashPosHolders.front().stashPos;
}

bool MoneyStashArea::RemoveFromStas(const CollectableMoney& money) {
    for (StashPosHolder& place : _stashPosHolders) {
        // Matches the object itself, not its value. Overflow money was given no place, so it is
        // not found here.
        if (place.stashMoney.Get() == &money) {
            place.stashMoney.Reset();
            return true;
        }
    }
    return false;
}

// Money still jumping counts too, as its place is claimed at the drop, when the spawner takes it
// off ValueToDrop. The sum is 64-bit because several int values together can exceed the int range.
int64_t MoneyStashArea::ValueOnPile() const {
    int64_t sum = 0;
    for (const StashPosHolder& place : _stashPosHolders)
        if (CollectableMoney* money = place.stashMoney.Get()) sum += money->GetValue();
    return sum;
}

// Not necessarily the first place: if that one was emptied, the next occupied place supplies the
// money that KeepValue adds to.
CollectableMoney* MoneyStashArea::FirstMoney() const {
    for (const StashPosHolder& place : _stashPosHolders)
        if (CollectableMoney* money = place.stashMoney.Get()) return money;
    return nullptr;
}

}  // namespace game
