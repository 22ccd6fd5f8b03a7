#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace game {

class CollectableMoney;
class MoneyStashArea;

// Pays a shop visit: drops money objects from where the customer stands onto the shop's pile,
// one every 0.1 s, each jumping in an arc to the place the pile gives it.
class MoneySpawner : public engine::Behaviour {
public:
    static constexpr float DropInterval = 0.1f;

    // Takes the stash area on the spawner's own object, if any; without one, money falls
    // freely around `moneyDropParent`.
    MoneySpawner* Initialize(engine::GameObject& moneyDropParent);

    // Starts one drop routine of `spawnCount` objects worth `value` each and returns at once;
    // the first object drops 0.1 s later. `stashArea` is the area that owns this spawner.
    void SpawnCollectableMoney(MoneyStashArea& stashArea, engine::Vector3 spawnPosition, int spawnCount,
                               int value);

    // Currency paid to this spawner that is on no pile yet: drops still to come, and value
    // kept back while the pool could give no object.
    int64_t ValueToDrop() const { return _valueToDrop; }
    // All currency ever paid to this spawner.
    int64_t ValuePaid() const { return _valuePaid; }

private:
    engine::Routine DropRoutine(engine::Handle<MoneyStashArea> stashArea, engine::Vector3 spawnPosition,
                                int spawnCount, int value);
    void DropOne(MoneyStashArea* stashArea, engine::Vector3 spawnPosition, int value);
    void DropOnPile(CollectableMoney& money, MoneyStashArea& stashArea, engine::Vector3 spawnPosition);
    void DropLoose(CollectableMoney& money);
    // Without an object from the pool, `value` joins the pile's first money or waits for the
    // next drop.
    void KeepValue(MoneyStashArea* stashArea, int value);

    engine::Handle<MoneyStashArea> _moneyStashArea;
    engine::Handle<engine::GameObject> _moneyDropParent;
    int64_t _valueToDrop = 0;
    int64_t _valuePaid = 0;
    int _keptValue = 0;  // part of _valueToDrop; rides on the next dropped object
};

}  // namespace game
