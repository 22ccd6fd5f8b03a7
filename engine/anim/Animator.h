#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// A parameter-driven animation controller. Every trigger names the state it leads to; the
// trigger is consumed on the controller's next update and the state changes then, as in a
// state machine whose transitions all fire on their trigger. Parameter writes are kept in a
// short history so that tools and tests can read what game code asked for. While the state
// is one of `walkStates` the controller produces a small vertical bob for the renderer.
class Animator : public Behaviour {
public:
    enum class ParameterKind { Trigger, ResetTrigger, Float, Bool, LayerWeight };
    struct Write {
        ParameterKind kind = ParameterKind::Trigger;
        int id = 0;        // parameter hash, or the layer index for a layer weight
        std::string name;  // parameter name when known
        float value = 0.0f;
    };

    // Length of the write and trigger histories; older entries are dropped.
    static constexpr size_t HistoryLength = 64;

    // Stable 32-bit FNV-1a hash of a parameter name. The name is remembered so that writes
    // made by id can be shown by name.
    static int StringToHash(const std::string& name);
    // The name hashed to `id`, or "#<id>" for an id never produced by StringToHash.
    static std::string NameOf(int id);

    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    // True while the trigger waits to be consumed by the next update.
    bool IsTriggerPending(const std::string& name) const { return IsTriggerPending(StringToHash(name)); }
    bool IsTriggerPending(int id) const;

    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;

    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // Layer 0 is the base layer, always at full weight; other indices below `layerCount` take
    // a weight clamped to [0, 1]. An index out of range is reported and ignored.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Back to how it was built: the entry state, no parameters, pending triggers or layer
    // weights, empty histories and the bob at rest. Designer values are kept. For an object
    // that is used again (pooled) instead of built anew.
    void Rebind();

    // The last trigger set (by name), "" before any.
    const std::string& LastTrigger() const { return lastTrigger_; }
    const std::deque<std::string>& TriggerHistory() const { return triggerHistory_; }
    const std::deque<Write>& WriteHistory() const { return writes_; }

    // The state reached by the last consumed trigger; `entryState` before any.
    const std::string& CurrentState() const { return state_.empty() ? entryState : state_; }
    bool IsWalking() const;
    // Vertical offset of the walk bob, in [0, bobHeight]; 0 when not walking.
    float BobOffset() const { return bobOffset_; }

    // Designer values.
    std::string entryState = "Idle";
    std::vector<std::string> walkStates{"Walk", "WalkWithBags"};
    int layerCount = 2;
    float bobHeight = 0.06f;
    float bobFrequency = 2.0f;  // steps per second

    void Update() override;

private:
    void Record(ParameterKind kind, int id, float value);

    std::map<int, float> floats_;
    std::map<int, bool> bools_;
    std::vector<int> pendingTriggers_;
    std::vector<float> layerWeights_;
    std::deque<Write> writes_;
    std::deque<std::string> triggerHistory_;
    std::string lastTrigger_;
    std::string state_;
    float bobPhase_ = 0.0f;
    uint32_t bobSteps_ = 0;  // steps of the walk since the phase was 0
    float bobOffset_ = 0.0f;
};

}  // namespace engine
