#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/data/DataCheck.h"

namespace game {

// Base of scene scripts of which one instance exists. Its messages go to the engine's log
// directly, whatever the game's logging switch says.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    static bool isTemporaryInstance() { return isTemporaryInstance_; }

    static T* Instance() {
        if (T* registered = _mInstance.Get()) return registered;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return nullptr;
        _mInstance = world->FindObjectOfType<T>();
        if (T* found = _mInstance.Get()) return found;

        std::string name = engine::SimpleTypeName<T>();
        engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
        isTemporaryInstance_ = true;
        engine::GameObject& holder = world->CreateGameObject("Temp Instance of " + name);
        T& created = holder.AddComponent<T>();
        if (!_mInstance) _mInstance = &created;
        if (!_mInstance) engine::Log::Error("Problem during the creation of " + name);
        return _mInstance.Get();
    }

    // The instance if there is one; unlike Instance() it never makes a temporary one.
    static T* Existing() {
        if (T* registered = _mInstance.Get()) return registered;
        engine::World* world = engine::World::CurrentOrNull();
        return world ? world->FindObjectOfType<T>() : nullptr;
    }

    // The designer-data check of a singleton class: one script of it in a scene or template (a
    // second one destroys its object when it wakes).
    static void CheckSingle(const T& self, const engine::DataCheck& check) {
        const std::vector<T*> all = self.gameObject().world().template FindObjectsOfType<T>(true);
        if (!all.empty() && all.front() != &self)
            check.Error("", "a second " + engine::SimpleTypeName<T>() +
                                "; one is kept in play and this one destroyed");
    }

    void Awake() override {
        if (!_mInstance) {
            _mInstance = static_cast<T*>(this);
        } else if (_mInstance.Get() != static_cast<T*>(this)) {
            engine::Log::Error("Another instance of " + engine::SimpleTypeName(typeid(*this)) +
                               " is already exist! Destroying self...");
            // At once, before this object initializes anything. Nothing of this object may be
            // touched after this call.
            world().DestroyImmediate(gameObject());
            return;
        }
        if (T* registered = _mInstance.Get()) static_cast<MonoSingleton*>(registered)->Init();
    }

    void OnApplicationQuit() override { _mInstance.Reset(); }

protected:
    virtual void Init() {}

private:
    static inline engine::Handle<T> _mInstance;
    static inline bool isTemporaryInstance_ = false;
};

}  // namespace game
