#pragma once

#include "engine/platform/ReachabilityBackend.h"

struct ifaddrs;

namespace engine {

// Desktop answer from the network interfaces: one that is up, is not loopback and has an
// IPv4 or IPv6 address means a local network. A desktop has no carrier data network.
class InterfaceReachability final : public ReachabilityBackend {
public:
    NetworkReachability Reachability() override;

    // The rule applied to an interface list as getifaddrs returns it.
    static NetworkReachability Classify(const ifaddrs* interfaces);
};

}  // namespace engine
