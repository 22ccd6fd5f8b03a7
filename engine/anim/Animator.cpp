/*
 * Turns parameter writes from game code into a current state and a walk bob. Record logs a write
 * before it takes effect, and a trigger only joins a queue. Update drains that queue into the
 * state and then, from the new state, moves the bob or puts it to rest. Names and ids meet in one
 * table shared by all animators, so a name hashed through one can be shown for an id used on
 * another.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/WalkCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::unordered_map<int, std::string>& KnownNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    int id = static_cast<int>(h);
    // try_emplace keeps the first name if two names share a hash, so NameOf goes on returning that
    // one.
    KnownNames().try_emplace(id, name);
    return id;
}

std::string Animator::NameOf(int id) {
    auto it = KnownNames().find(id);
    return it != KnownNames().end() ? it->second : "#" + std::to_string(id);
}

void Animator::Record(ParameterKind kind, int id, float value) {
    Write w;
    w.kind = kind;
    w.id = id;
    // For a layer weight the id is an index, not a hash, so a lookup would give a meaningless
    // name.
    w.name = kind == ParameterKind::LayerWeight ? std::string() : NameOf(id);
    w.value = value;
    writes_.push_back(std::move(w));
    if (writes_.size() > HistoryLength) writes_.pop_front();
}

void Animator::SetTrigger(int id) {
    Record(ParameterKind::Trigger, id, 1.0f);
    // An id waits only once, at its first position: setting A, B, A before an update queues A, B,
    // so the state ends as B while lastTrigger_ is A.
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), id) == pendingTriggers_.end())
        pendingTriggers_.push_back(id);
    lastTrigger_ = NameOf(id);
    triggerHistory_.push_back(lastTrigger_);
    if (triggerHistory_.size() > HistoryLength) triggerHistory_.pop_front();
}

void Animator::ResetTrigger(int id) {
    Record(ParameterKind::ResetTrigger, id, 0.0f);
    std::erase(pendingTriggers_, id);
}

bool Animator::IsTriggerPending(int id) const {
    return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), id) != pendingTriggers_.end();
}

void Animator::SetFloat(int id, float value) {
    Record(ParameterKind::Float, id, value);
    floats_[id] = value;
}

float Animator::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    Record(ParameterKind::Bool, id, value ? 1.0f : 0.0f);
    bools_[id] = value;
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount) {
        Log::Error(ToString() + ": no animation layer " + std::to_string(layer), this);
        return;
    }
    // The history keeps the weight as asked: 1.5 is logged as 1.5 but stored as 1. Writes to layer
    // 0 are logged too, though they change nothing.
    Record(ParameterKind::LayerWeight, layer, weight);
    if (layer == 0) return;
    if (layerWeights_.size() < static_cast<size_t>(layerCount)) layerWeights_.resize(layerCount, 0.0f);
    layerWeights_[layer] = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    // The vector is sized on the first stored write, so until then a valid upper layer reads 0,
    // the same value resize fills in.
    if (layer < 0 || static_cast<size_t>(layer) >= layerWeights_.size()) return 0.0f;
    return layerWeights_[layer];
}

void Animator::Rebind() {
    floats_.clear();
    bools_.clear();
    pendingTriggers_.clear();
    layerWeights_.clear();
    writes_.clear();
    triggerHistory_.clear();
    lastTrigger_.clear();
    // An empty state_ makes CurrentState fall back to entryState.
    state_.clear();
    bobPhase_ = 0.0f;
    bobSteps_ = 0;
    bobOffset_ = 0.0f;
}

bool Animator::IsWalking() const {
    return std::find(walkStates.begin(), walkStates.end(), CurrentState()) != walkStates.end();
}

void Animator::Update() {
    // The last queued trigger wins. This runs before the walking test, so a walk triggered now
    // bobs in this same update.
    for (int id : pendingTriggers_) state_ = NameOf(id);
    pendingTriggers_.clear();
    if (!IsWalking()) {
        // Phase and step count must be reset together, because WalkCycle::Next expects phase 0 at
        // step 1.
        bobPhase_ = 0.0f;
        bobSteps_ = 0;
        bobOffset_ = 0.0f;
        return;
    }
    // One bob per step: |sin| peaks twice per cycle of the phase.
    const WalkCycle::Point bob =
        WalkCycle::Next(world().DeltaTime() * bobFrequency * Mathf::PI, ++bobSteps_, bobPhase_);
    bobPhase_ = bob.phase;
    // At bobFrequency 2 the phase gains 2π a second, one full sine cycle, whose absolute value
    // peaks twice: two steps a second.
    bobOffset_ = bobHeight * std::fabs(bob.sine);
}

}  // namespace engine
