/*
 * Looks up a pool by the class of the script on a record's template and fills it with copies
 * parented to the manager's object. Initialize stores that parent in a static handle and reports
 * templates without a pooled script, so it belongs before the first GetItem. GetItem and Release
 * both go through FindRecord to a record, whose Pool is built on first use.
 */
#include "game/core/ObjectPoolingManager.h"

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/LogManager.h"

namespace game {

engine::Handle<engine::GameObject> ObjectPoolingManager::_transform;

ObjectPoolingManager* ObjectPoolingManager::Initialize() {
    _transform = &gameObject();
    for (size_t i = 0; i < poolObjects.size(); ++i) {
        PoolObject& record = poolObjects[i];
        if (record.poolObject && !record.ObjectType())
            LogManager::LogError("Pool record " + std::to_string(i) +
                                     " has no IPoolable script on its template " + record.poolObject->File(),
                                 this);
    }
    return this;
}

// The match is on the exact class: asking for a base class does not find a record that pools a
// derived one. If two records pool the same class, the first in the list serves every request.
ObjectPoolingManager::PoolObject* ObjectPoolingManager::FindRecord(std::type_index type) {
    for (PoolObject& record : poolObjects) {
        auto t = record.ObjectType();
        if (t && *t == type) return &record;
    }
    return nullptr;
}

std::optional<std::type_index> ObjectPoolingManager::PoolObject::ObjectType() {
    if (!poolObject) return std::nullopt;
    if (_typeLookedUp) return _objectType;
    // Set before the search, so that a template without a pooled script is remembered as empty
    // too. A record with no template returns earlier and is looked up again on the next call.
    _typeLookedUp = true;
    _objectType = PooledType(*poolObject);
    return _objectType;
}

std::optional<std::type_index> ObjectPoolingManager::PoolObject::PooledType(
    const engine::Template& poolObject) {
    // The template is data: its root's first script class that is pooled.
    std::optional<std::type_index> type;
    poolObject.RootHasScript([&](const engine::Component& script) {
        if (!dynamic_cast<const IPoolable*>(&script)) return false;
        // typeid on the reference gives the script's run-time class, which FindRecord compares
        // with the typeid(T) of the caller.
        type = std::type_index(typeid(script));
        return true;
    });
    return type;
}

std::string ObjectPoolingManager::PoolObject::TypeName() {
    auto type = ObjectType();
    if (!type) return "Null";
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(*type);
    return info ? info->name : std::string("Null");
}

ObjectPool& ObjectPoolingManager::PoolObject::Pool() {
    if (_pool) return *_pool;
    if (maxPoolSize < 1 && !_sizeReported) {
        _sizeReported = true;
        LogManager::LogError("A pool needs a maxPoolSize of at least 1; it keeps 1 idle object",
                             LogManager::Message(TypeName()));
    }
    // The callbacks hold no reference to this record, which lives in a designer list.
    ObjectPool::Callbacks callbacks;
    // The template reference is captured by value, so the callback stays valid when the vector
    // moves its records.
    callbacks.create = [tmpl = poolObject] { return CreatePooledItem(tmpl); };
    callbacks.onTake = [](IPoolable& item, ObjectPool& pool) {
        // The object is active by the time its take hook runs; on return it is switched off before
        // its hook.
        item.gameObject().SetActive(true);
        item.OnTakeFromPool(pool);
    };
    callbacks.onReturn = [](IPoolable& item) {
        item.gameObject().SetActive(false);
        item.OnReturnToPool();
    };
    callbacks.onDestroy = [](IPoolable& item) { item.OnDestroyPoolObject(); };
    callbacks.onReturnedTwice = [](IPoolable& item) {
        LogManager::LogError("An object was returned to its pool twice; the second return is ignored",
                             &item.gameObject());
    };
    // Copies of a record made after this point share the one pool.
    _pool = std::make_shared<ObjectPool>(std::move(callbacks), defaultSize, maxPoolSize);
    return *_pool;
}

IPoolable* ObjectPoolingManager::PoolObject::CreatePooledItem(const engine::TemplateRef& poolObject) {
    if (!poolObject) return nullptr;
    engine::GameObject* parent = _transform.Get();
    engine::GameObject* copy = poolObject->Instantiate(engine::World::Current(), parent);
    if (!copy) return nullptr;
    if (auto* poolable = copy->GetComponent<IPoolable>()) return poolable;
    LogManager::LogError("Pool Object does not contain IPooling interface", copy);
    return nullptr;
}

}  // namespace game
