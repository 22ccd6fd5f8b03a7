#pragma once

#include "engine/core/World.h"

namespace app {

// Ends the run once the world's clock has reached the limit set by --seconds.
class RunTimer final : public engine::WorldService {
public:
    explicit RunTimer(engine::World& world) : world_(world) {}
    void SetLimit(double seconds) {
        limit_ = seconds;
        active_ = true;
    }
    bool Expired() const { return active_ && world_.Time() + 1e-9 >= limit_; }
    void OnPhase(engine::FramePhase phase) override;

private:
    engine::World& world_;
    double limit_ = 0.0;
    bool active_ = false;
};

}  // namespace app
