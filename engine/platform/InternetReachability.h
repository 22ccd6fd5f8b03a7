#pragma once

#include <memory>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ReachabilityBackend.h"

namespace engine {

// The engine's internet reachability query. The back end starts as the platform's own.
class InternetReachability {
public:
    static NetworkReachability Get();

    // Installs a back end and returns the previous one; null restores the interface back end.
    static std::shared_ptr<ReachabilityBackend> SetBackend(std::shared_ptr<ReachabilityBackend> backend);
};

}  // namespace engine
