#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabledSelf_ == value) return;
    enabledSelf_ = value;
    World& w = world();
    if (!value) {
        // Routines may run before Awake, so they end even when there is no OnDisable to send.
        w.Routines().StopAll(Id());
        if (enabledActive_) w.DisableBehaviour(*this);
        return;
    }
    // Inside Awake the world sends OnEnable once Awake returns.
    if (!awoken_ || inAwake_ || enabledActive_ || gameObject().InConstruction() ||
        !gameObject().ActiveInHierarchy())
        return;
    w.EnableBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    // Allowed before this behaviour's own Awake: a manager set up from another script's Awake
    // may start its routines there.
    if (!IsAlive() || !enabledSelf_ || !gameObject().ActiveInHierarchy() || gameObject().InConstruction()) {
        Log::Error("A routine could not be started because " + ToString() + " is not active and enabled",
                   this);
        return {};
    }
    return world().Routines().Start(Id(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    world().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    world().Routines().StopAll(Id());
}

}  // namespace engine
