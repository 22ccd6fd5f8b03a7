#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/data/Template.h"
#include "game/core/IPoolable.h"
#include "game/core/ObjectPool.h"

namespace game {

// Pools of scene objects by class, configured by the designer as a list of records.
class ObjectPoolingManager : public engine::Behaviour {
public:
    // One designer record: which template to pool and how many idle copies to keep.
    class PoolObject {
    public:
        int defaultSize = 10;
        int maxPoolSize = 100;
        engine::TemplateRef poolObject;

        // The class of the template's pooled script; empty without a template or without one.
        std::optional<std::type_index> ObjectType();
        static std::optional<std::type_index> PooledType(const engine::Template& poolObject);
        std::string TypeName();
        int ActiveCount() const { return _pool ? _pool->CountActive() : -1; }
        int InactiveCount() const { return _pool ? _pool->CountInactive() : -1; }
        // The pool, made on first use.
        ObjectPool& Pool();

    private:
        friend class ObjectPoolingManager;
        static IPoolable* CreatePooledItem(const engine::TemplateRef& poolObject);

        std::optional<std::type_index> _objectType;
        bool _typeLookedUp = false;
        bool _sizeReported = false;
        std::shared_ptr<ObjectPool> _pool;
    };

    std::vector<PoolObject> poolObjects;

    ObjectPoolingManager* Initialize();

    template <class T>
    T* GetItem() {
        PoolObject* record = FindRecord(typeid(T));
        if (!record) return nullptr;
        return dynamic_cast<T*>(record->Pool().Get());
    }

    // True when a record pools T, so that Release<T> takes objects back.
    template <class T>
    bool HasPool() {
        return FindRecord(typeid(T)) != nullptr;
    }

    template <class T>
    void Release(IPoolable& poolable) {
        if (PoolObject* record = FindRecord(typeid(T))) record->Pool().Release(poolable);
    }

    // The pooling manager's own scene object: parent of every pooled object.
    static engine::Handle<engine::GameObject> _transform;

private:
    PoolObject* FindRecord(std::type_index type);
};

}  // namespace game
