/*
 * Enters the settings asset, two manager classes and the pool record in the engine's type
 * registry, pairing a text name with a member pointer for each listed field.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

void RegisterCoreTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterAsset<GameSettingsData>("GameSettingsData")
        .Field("enableAnalytics", &GameSettingsData::enableAnalytics)
        .Field("enableLogs", &GameSettingsData::enableLogs)
        .Field("skipReadyState", &GameSettingsData::skipReadyState);
    // Of the manager's public fields only the settings reference is listed; the handles to the
    // other managers are filled at run time by Init and FindManagers.
    r.Register<GameManager>("GameManager").Field("gameSettingsData", &GameManager::gameSettingsData);
    using PoolObject = ObjectPoolingManager::PoolObject;
    r.RegisterRecord<PoolObject>("PoolObject")
        .Field("defaultSize", &PoolObject::defaultSize)
        .Field("maxPoolSize", &PoolObject::maxPoolSize)
        .Field("poolObject", &PoolObject::poolObject);
    r.Register<ObjectPoolingManager>("ObjectPoolingManager")
        .Field("poolObjects", &ObjectPoolingManager::poolObjects);
}

}  // namespace game
