#pragma once

#include "engine/platform/ReachabilityBackend.h"

namespace engine {

// Answers whatever it was last told; tests and tools set it.
class FixedReachability final : public ReachabilityBackend {
public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::NotReachable)
        : value_(value) {}
    void Set(NetworkReachability value) { value_ = value; }
    NetworkReachability Reachability() override { return value_; }

private:
    NetworkReachability value_;
};

}  // namespace engine
