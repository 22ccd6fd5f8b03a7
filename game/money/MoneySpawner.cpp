/*
 * Turns a payment into money objects dropped one after another, and keeps account of value not yet
 * dropped. SpawnCollectableMoney books the whole sum and starts a routine that calls DropOne at
 * intervals. DropOne takes a pooled object and sends it to the pile of the spawner's own area, or
 * scatters it around the drop parent when there is no such area. When no object can be dropped,
 * KeepValue saves the value for the pile's money or a later drop.
 */
#include "game/money/MoneySpawner.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneyStashArea.h"

namespace game {

namespace {
constexpr float TurnTime = 1.0f;
constexpr float JumpTime = 1.0f;
constexpr float JumpPower = 3.0f;
constexpr float FullJumpPower = 2.0f;
constexpr float LooseScatter = 0.5f;

// Null when the game manager, the pools or a pooled object is missing; DropOne then keeps the
// value instead.
CollectableMoney* TakeMoney() {
    GameManager* gameManager = GameManager::Instance();
    ObjectPoolingManager* pools = gameManager ? gameManager->objectPoolingManager.Get() : nullptr;
    return pools ? pools->GetItem<CollectableMoney>() : nullptr;
}

int Saturate(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

MoneySpawner* MoneySpawner::Initialize(engine::GameObject& moneyDropParent) {
    _moneyDropParent = &moneyDropParent;
    _moneyStashArea = gameObject().GetComponent<MoneyStashArea>();
    return this;
}

void MoneySpawner::SpawnCollectableMoney(MoneyStashArea& stashArea, engine::Vector3 spawnPosition,
                                         int spawnCount, int value) {
    if (spawnCount <= 0) return;
    // Booked in full before the first drop: 4 objects worth 5 raise both totals by 20, and each
    // drop then takes its 5 off _valueToDrop.
    int64_t paid = static_cast<int64_t>(spawnCount) * value;
    _valuePaid += paid;
    _valueToDrop += paid;
    StartRoutine(DropRoutine(&stashArea, spawnPosition, spawnCount, value));
}

engine::Routine MoneySpawner::DropRoutine(engine::Handle<MoneyStashArea> stashArea,
                                          engine::Vector3 spawnPosition, int spawnCount, int value) {
    for (int k = 0; k < spawnCount; ++k) {
        // Waits before the drop, so 4 objects appear after about 0.1, 0.2, 0.3 and 0.4 s. The area
        // is held by handle because it may be destroyed during these waits.
        co_await engine::WaitForSeconds{DropInterval};
        DropOne(stashArea.Get(), spawnPosition, value);
    }
}

void MoneySpawner::DropOne(MoneyStashArea* stashArea, engine::Vector3 spawnPosition, int value) {
    MoneyStashArea* ownArea = _moneyStashArea.Get();
    if (!ownArea && !_moneyDropParent) {
        KeepValue(stashArea, value);
        return;
    }
    CollectableMoney* money = TakeMoney();
    if (!money) {
        LogManager::LogError("MoneySpawner: the pools gave no CollectableMoney; its value is kept", this);
        KeepValue(ownArea ? ownArea : stashArea, value);
        return;
    }
    // Value kept from failed drops rides along: with value 5 and 10 kept, this object is worth 15
    // and _valueToDrop falls by 15.
    int worth = Saturate(static_cast<int64_t>(value) + _keptValue);
    _valueToDrop -= static_cast<int64_t>(value) + _keptValue;
    _keptValue = 0;
    money->gameObject().SetActive(true);
    // Must precede DropOnPile, which on a full pile merges this value into the first place's
    // money.
    money->SetValue(worth);
    if (ownArea) {
        // Collect frees the place through this area, while the place itself is claimed in ownArea,
        // so both must be the same area for the money to be collectable.
        money->stashArea = stashArea ? stashArea : ownArea;
        DropOnPile(*money, *ownArea, spawnPosition);
    } else {
        DropLoose(*money);
    }
}

void MoneySpawner::KeepValue(MoneyStashArea* stashArea, int value) {
    if (CollectableMoney* first = stashArea ? stashArea->FirstMoney() : nullptr) {
        first->AddValue(value);
        _valueToDrop -= value;
        return;
    }
    // Still waiting, so _valueToDrop is not lowered here; the drop that carries the value does
    // that.
    _keptValue = Saturate(static_cast<int64_t>(_keptValue) + value);
}

void MoneySpawner::DropOnPile(CollectableMoney& money, MoneyStashArea& stashArea,
                              engine::Vector3 spawnPosition) {
    engine::Transform& t = money.transform();
    t.SetPosition(spawnPosition);
    money.gameObject().SetParent(&stashArea.gameObject(), true);
    engine::DORotate(t, stashArea.stashRotation, TurnTime);
    // Claims the place as the jump begins, not on landing. The next drop comes 0.1 s later, well
    // within the 1 s jump, and would otherwise be given the same place.
    const auto [position, onFullPile] = stashArea.GetNextStashPos(money, false);
    const bool full = onFullPile;  // a structured binding cannot be captured by every compiler
    engine::Handle<CollectableMoney> handle(money);
    engine::DOJump(t, position, full ? FullJumpPower : JumpPower, 1, JumpTime).OnComplete([handle, full] {
        // Its value went into the first place's money when it dropped.
        if (CollectableMoney* landed = handle.Get(); landed && full) landed->ReleaseToPool();
    });
}

void MoneySpawner::DropLoose(CollectableMoney& money) {
    engine::Transform& t = money.transform();
    // DropOne gets here without an own area only if the drop parent exists, so it is used
    // unchecked.
    t.SetPosition(_moneyDropParent->transform().Position() + engine::Random::OnUnitSphere() * LooseScatter);
    t.SetRotation(engine::Random::Rotation());
    // A pooled object may still have the body from an earlier loose drop.
    if (!money.gameObject().GetComponent<engine::Rigidbody>())
        money.gameObject().AddComponent<engine::Rigidbody>();
}

}  // namespace game
