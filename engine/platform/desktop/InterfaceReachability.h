#pragma once

#include "engine/platform/ReachabilityBackend.h"

namespace engine {

// Desktop answer from the network interfaces: one that is up, is not loopback and has an
// IPv4 or IPv6 address means a local network. A desktop has no carrier data network. The
// interfaces are read from the kernel's routing socket into a buffer of the caller's stack,
// as the game asks every few seconds and getifaddrs allocates its answer; where that socket
// fails, getifaddrs answers.
class InterfaceReachability final : public ReachabilityBackend {
public:
    NetworkReachability Reachability() override;

    // Whether an interface with these flags (IFF_...) and an address of this family counts.
    static bool Counts(unsigned flags, int family);
    // The answer through getifaddrs.
    static NetworkReachability FromInterfaceList();
};

}  // namespace engine
