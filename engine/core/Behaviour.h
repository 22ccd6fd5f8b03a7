#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// A scene script. The world calls its lifecycle methods; docs/ARCHITECTURE.md gives the order.
class Behaviour : public Component {
public:
    Behaviour() : Component(BehaviourTag{}) {}
    bool enabled() const { return enabledSelf_; }
    void SetEnabled(bool value);
    // Enabled, on an active scene object, and announced through OnEnable.
    bool isActiveAndEnabled() const { return enabledActive_; }
    bool HasStarted() const { return started_; }

    // Starts a timed routine owned by this behaviour; it runs at once up to its first wait
    // and ends when it returns, when stopped, or when this behaviour is disabled or destroyed.
    // Refused (null handle and an error) while the behaviour is disabled or its scene object is
    // not active in the hierarchy (or still being built); allowed before its own Awake.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the world this script has no such call, so its frame passes
    // skip it from then on; an override must not call them.
    virtual void Update() { lacksUpdate_ = true; }
    virtual void LateUpdate() { lacksLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Called by the data loader after it set designer values, and by tools that edit them.
    virtual void OnValidate() {}

private:
    friend class World;
    bool enabledSelf_ = true;
    bool enabledActive_ = false;
    bool awoken_ = false;
    bool inAwake_ = false;
    bool started_ = false;
    bool lacksUpdate_ = false;
    bool lacksLateUpdate_ = false;
    uint8_t passes_ = 0;  // the frame passes that list this script
    uint64_t order_ = 0;  // place in the order scripts were added to the world
};

}  // namespace engine
