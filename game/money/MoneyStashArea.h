#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class CollectableMoney;
class MoneySpawner;
class StoreController;

// The pile beside a shop where paid money waits to be collected. It lays out a grid of places
// one layer at a time (bottom layer first, row by row), gives each dropped money object the
// first free place, merges money into the first place once the grid is full, and frees a
// place when its money is collected. Nothing of it is saved.
class MoneyStashArea : public engine::Behaviour {
public:
    // One place of the grid.
    class StashPosHolder {
    public:
        engine::Vector3 stashPos;
        engine::Handle<CollectableMoney> stashMoney;

        // Free; a money object that was destroyed counts as none.
        bool IsEmpty() const;
    };

    engine::Handle<MoneySpawner> moneySpawner;  // the spawner on this area's own object
    int xCount = 1;                             // places per row, along world x
    int zCount = 1;                             // rows per layer, along world z
    int maxStashHeight = 1;                     // the grid grows to maxStashHeight + 1 layers
    engine::Vector3 stashOffset;                // spacing: x in a row, y between layers, z between rows
    engine::Quaternion stashRotation;           // the rotation money takes on its way onto the pile
    int stashHeight = 0;                        // layers made so far

    // Prepares the pile and its spawner; the first layer exists afterwards. A second call
    // keeps the grid and the money on it, so a slot started up again loses nothing.
    void Initialize(StoreController& storeController);

    // Claims the first free place for `money` (or, with skipMoneyCount, only finds it) and
    // returns its position with full = false. When no place is free and no layer may be added,
    // adds the money's value to the object on the first place and returns that place with
    // full = true; `money` then lies on no place.
    std::pair<engine::Vector3, bool> GetNextStashPos(CollectableMoney& money, bool skipMoneyCount);
    // The first free place (or the first place when none is free), claiming nothing.
    engine::Vector3 GetNextStashPos();
    // Frees the place that holds `money`; false when no place holds it.
    bool RemoveFromStas(const CollectableMoney& money);
    engine::Quaternion GetStashRotation() const { return stashRotation; }

    const std::vector<StashPosHolder>& StashPosHolders() const { return _stashPosHolders; }
    // The currency the money lying on the places is worth (merged overflow included).
    int64_t ValueOnPile() const;
    // The first place whose money is still there, or null on an empty pile.
    CollectableMoney* FirstMoney() const;

private:
    void AddOneRow();
    StashPosHolder* FirstFree();

    engine::Handle<StoreController> _storeController;
    std::vector<StashPosHolder> _stashPosHolders;
    bool _initialized = false;
};

}  // namespace game
