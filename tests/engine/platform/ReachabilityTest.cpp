/*
 * Tests which network interfaces count as a connection, whether two ways of reading them agree,
 * and that the static InternetReachability front end answers from the backend installed in it.
 */
#include <gtest/gtest.h>

#include <net/if.h>
#include <sys/socket.h>

#include <memory>

#include "engine/platform/InternetReachability.h"
#include "engine/platform/desktop/InterfaceReachability.h"
#include "engine/platform/recording/FixedReachability.h"

using engine::NetworkReachability;

TEST(InterfaceReachability, OnlyAnUpNonLoopbackInterfaceWithAnIpAddressCounts) {
    struct Case {
        unsigned flags;
        int family;
        bool counts;
    };
    // The loopback flags include IFF_UP, so those rows fail for being loopback and not for being
    // down. AF_PACKET and AF_UNSPEC stand for an interface that is up without an IP address.
    const unsigned up = IFF_UP, loop = IFF_UP | IFF_LOOPBACK;
    const Case cases[] = {
        {loop, AF_INET, false}, {loop, AF_INET6, false}, {0, AF_INET, false},  {up, AF_PACKET, false},
        {up, AF_UNSPEC, false}, {up, AF_INET, true},     {up, AF_INET6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::InterfaceReachability::Counts(c.flags, c.family), c.counts)
            << "flags " << c.flags << ", family " << c.family;
}

// Read from the routing socket, the answer is the one getifaddrs gives on this machine.
TEST(InterfaceReachability, TheRoutingSocketAgreesWithTheInterfaceList) {
    engine::InterfaceReachability reachability;
    // Compares two answers instead of expecting a fixed one, as the result depends on the
    // machine's network.
    EXPECT_EQ(reachability.Reachability(), engine::InterfaceReachability::FromInterfaceList());
}

TEST(InternetReachability, AnswersFromTheInstalledBackend) {
    auto fixed =
        std::make_shared<engine::FixedReachability>(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto previous = engine::InternetReachability::SetBackend(fixed);
    EXPECT_EQ(engine::InternetReachability::Get(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Changing the backend after the first Get shows that the answer is not cached.
    fixed->Set(NetworkReachability::NotReachable);
    EXPECT_EQ(engine::InternetReachability::Get(), NetworkReachability::NotReachable);
    // The backend is static state, so the previous one goes back for later tests.
    engine::InternetReachability::SetBackend(previous);
}
