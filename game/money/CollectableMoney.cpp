/*
 * Carries a money object from the pool to the player's currency and back. Collect frees the
 * object's place on its pile, hands the value to the flying counter or straight to the currency,
 * and shrinks the object before ReleaseToPool. Reset undoes that shrinking when the object is next
 * taken from the pool. It leaves value and stash area alone, so the spawner sets the value for
 * each drop.
 */
#include "game/money/CollectableMoney.h"

#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/money/MoneyStashArea.h"
#include "game/services/HapticManager.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIManager.h"

namespace game {

void CollectableMoney::AddValue(int amount) {
    // Summed in 64 bits so the limit can be tested before narrowing: 2147483600 + 100 gives
    // 2147483700, which is stored as 2147483647.
    int64_t sum = static_cast<int64_t>(_value) + amount;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    _value = static_cast<int>(sum);
}

void CollectableMoney::Reset() {
    transform().SetLocalScale(engine::Vector3::One());
    transform().SetLocalRotation(engine::Quaternion::Identity());
    if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>())
        collider->SetEnabled(true);
}

void CollectableMoney::OnTakeFromPool(ObjectPool& /*pool*/) {
    Reset();
}

void CollectableMoney::OnDestroyPoolObject() {
    world().Destroy(gameObject());
}

bool CollectableMoney::Collect() {
    return Collect(engine::Camera::main());
}

bool CollectableMoney::Collect(const engine::Camera* camera) {
    MoneyStashArea* area = stashArea.Get();
    // Freeing the place is also the guard against paying twice: a second call during the shrink
    // finds no place and returns false.
    if (!area || !area->RemoveFromStas(*this)) return false;
    if (engine::Collider* collider = boxCollider.Get()) collider->SetEnabled(false);

    GameManager* gameManager = GameManager::Instance();
    UIManager* ui = gameManager ? gameManager->uiManager.Get() : nullptr;
    UIFlyingCurrency* flying = ui ? ui->flyingCurrency.Get() : nullptr;
    engine::Vector3 screenPoint =
        camera ? camera->WorldToScreenPoint(transform().Position()) : engine::Vector3{};
    if (flying)
        flying->CurrencyCollected(screenPoint, _value, 1);
    else
        DataManager::AddCurrency(_value);  // no counter to fly to: the money is not lost for it
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, HapticInterval);

    // A place is claimed when the jump starts, so money can be collected in mid-air. The old
    // tweens must end before the shrink is created; killing them afterwards would stop the shrink
    // too.
    engine::Tween::Kill(gameObject());
    engine::Handle<CollectableMoney> handle(*this);
    engine::DOScale(transform(), engine::Vector3::Zero(), ShrinkTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([handle] {
            if (CollectableMoney* money = handle.Get()) money->ReleaseToPool();
        });
    return true;
}

void CollectableMoney::ReleaseToPool() {
    GameManager* gameManager = GameManager::Instance();
    ObjectPoolingManager* pools = gameManager ? gameManager->objectPoolingManager.Get() : nullptr;
    if (pools && pools->HasPool<CollectableMoney>()) {
        pools->Release<CollectableMoney>(*this);
        return;
    }
    // No pool takes it back: gone for good rather than left lying in the scene.
    world().Destroy(gameObject());
}

}  // namespace game
