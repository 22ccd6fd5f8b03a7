#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/core/IPoolable.h"

namespace engine {
class Camera;
}

namespace game {

class MoneyStashArea;

// A pooled money object. It lies on a place of a stash area until a finger sweeps over it;
// then its value flies to the currency counter and the object shrinks back into the pool.
class CollectableMoney : public engine::Behaviour, public IPoolable {
public:
    static constexpr float ShrinkTime = 0.2f;
    static constexpr float HapticInterval = 0.2f;

    engine::Handle<engine::Collider> boxCollider;  // what the touch sweep hits
    engine::Handle<MoneyStashArea> stashArea;      // the pile it was dropped on

    int GetValue() const { return _value; }
    void SetValue(int amount) { _value = amount; }
    // Adds, saturating at the int range.
    void AddValue(int amount);

    // Scale 1, identity rotation, collider on: as good as new for the next drop.
    void Reset();
    // Frees its place, sends its value flying to the counter and shrinks back into the pool.
    // An object that holds no place (an overflow object on its way to the first place) is not
    // collected. True when it was collected. The icon starts where `camera` (the main camera
    // when not given) shows the money.
    bool Collect();
    bool Collect(const engine::Camera* camera);

    engine::GameObject& gameObject() const override { return Behaviour::gameObject(); }
    void OnTakeFromPool(ObjectPool& pool) override;
    void OnReturnToPool() override {}
    // The pool keeps enough idle objects already: this one goes for good.
    void OnDestroyPoolObject() override;

    // Gives the object back to the pools (or destroys it when there are none to take it).
    void ReleaseToPool();

private:
    int _value = 1;
};

}  // namespace game
