/*
 * Registers the game's settings asset, the GameManager and the object pools with the TypeRegistry,
 * along with checks on their data. PoolObject is a record, not a component: it exists as an
 * element of ObjectPoolingManager's poolObjects list.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

namespace {
// More idle copies than any scene keeps; a larger number is a slip.
constexpr int kMaxPoolSize = 10000;
}  // namespace

void RegisterCoreTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterAsset<GameSettingsData>("GameSettingsData")
        .Field("enableAnalytics", &GameSettingsData::enableAnalytics)
        .Field("enableLogs", &GameSettingsData::enableLogs)
        .Field("skipReadyState", &GameSettingsData::skipReadyState);
    r.Register<GameManager>("GameManager")
        .Field("gameSettingsData", &GameManager::gameSettingsData)
        .Check(&GameManager::Check)
        .Check(&GameManager::CheckSingle);
    using PoolObject = ObjectPoolingManager::PoolObject;
    // A pool may start empty, hence the lower bound of 0 for defaultSize, but maxPoolSize starts
    // at 1.
    r.RegisterRecord<PoolObject>("PoolObject")
        .Field("defaultSize", &PoolObject::defaultSize, 0, kMaxPoolSize)
        .Field("maxPoolSize", &PoolObject::maxPoolSize, 1, kMaxPoolSize)
        .Field("poolObject", &PoolObject::poolObject);
    r.Register<ObjectPoolingManager>("ObjectPoolingManager")
        .Field("poolObjects", &ObjectPoolingManager::poolObjects)
        .Check(&GameManager::CheckStartedByGameManager)
        .Check([](const ObjectPoolingManager& manager, const engine::DataCheck& check) {
            // Each record is checked separately, so one run can report several bad pools.
            for (size_t i = 0; i < manager.poolObjects.size(); ++i) {
                const PoolObject& record = manager.poolObjects[i];
                // The path points at the exact element, counted from zero: the third record gives
                // "poolObjects/2/poolObject".
                const std::string field = "poolObjects/" + std::to_string(i) + "/poolObject";
                // The empty reference must be ruled out first, because the next test dereferences
                // it.
                if (!record.poolObject)
                    check.Error(field, "a pool needs the template it keeps copies of");
                else if (!PoolObject::PooledType(*record.poolObject))
                    check.Error(field,
                                record.poolObject->File() + " has no pooled script (IPoolable) at its root");
            }
        });
}

}  // namespace game
