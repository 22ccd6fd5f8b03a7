#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class Stairs;
class StoreController;
class UpgradeButton;

// The goal of a building: once every shop slot, every flight of stairs and every shop upgrade
// below it is bought, it waits for the last purchase to play out and finishes the level with
// success. A level without one never finishes. What is open from the start is not counted.
class LevelGoal : public engine::Behaviour {
public:
    float settleSeconds = 1.5f;  // from the last purchase to the level-end screen

    // Fired when the count of what is bought changes.
    engine::Action<> OnProgressChanged;

    int Bought() const { return total_ - static_cast<int>(left_.size()); }
    int Total() const { return total_; }
    bool Complete() const { return left_.empty(); }

    // Finds the parts; they all exist from the start, bought or not.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A save with everything bought (the game left before the level ended) finishes too.
    void Start() override;

private:
    // One purchase of the building: a slot, stairs or an upgrade, by handle.
    struct Part {
        engine::Handle<StoreController> slot;
        engine::Handle<Stairs> stairs;
        engine::Handle<UpgradeButton> upgrade;
        bool Bought() const;
    };

    // Every purchase saves its flag before it announces the currency.
    void OnCurrencyUpdated(int value);
    void Check();
    engine::Routine Finish(float settle);

    std::vector<Part> left_;
    int total_ = 0;
    bool finishing_ = false;
};

}  // namespace game
