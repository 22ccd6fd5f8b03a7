#pragma once

#include "engine/platform/ReachabilityBackend.h"

namespace engine {

// The browser's own view of the network (navigator.onLine): it cannot tell a carrier's network
// from a local one, so a reachable network reads as the local area network.
class BrowserReachability final : public ReachabilityBackend {
public:
    NetworkReachability Reachability() override;
};

}  // namespace engine
