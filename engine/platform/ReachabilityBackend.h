#pragma once

#include "engine/platform/NetworkReachability.h"

namespace engine {

// Where InternetReachability gets its answer: the platform's network state or a test's.
class ReachabilityBackend {
public:
    virtual ~ReachabilityBackend() = default;
    virtual NetworkReachability Reachability() = 0;
};

}  // namespace engine
