#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ObjectPool;

// An object that lives in an object pool. Implementers are scene scripts.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual engine::GameObject& gameObject() const = 0;
    // Each time the object is handed out; `pool` is the pool it belongs to.
    virtual void OnTakeFromPool(ObjectPool& pool) = 0;
    // Each time the object is given back.
    virtual void OnReturnToPool() = 0;
    // When the pool discards the object because it keeps enough idle ones already.
    virtual void OnDestroyPoolObject() = 0;
};

}  // namespace game
