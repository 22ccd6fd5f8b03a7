#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <vector>

#include "engine/platform/InternetReachability.h"
#include "engine/platform/desktop/InterfaceReachability.h"
#include "engine/platform/recording/FixedReachability.h"

using engine::NetworkReachability;

namespace {

struct FakeInterface {
    unsigned flags;
    int family;  // 0: no address
};

// Builds a getifaddrs-shaped list from `entries`.
class FakeList {
public:
    explicit FakeList(const std::vector<FakeInterface>& entries)
        : nodes_(entries.size()), addrs_(entries.size()) {
        for (size_t i = 0; i < entries.size(); ++i) {
            nodes_[i].ifa_flags = entries[i].flags;
            addrs_[i].ss_family = static_cast<sa_family_t>(entries[i].family);
            nodes_[i].ifa_addr = entries[i].family ? reinterpret_cast<sockaddr*>(&addrs_[i]) : nullptr;
            nodes_[i].ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
        }
    }
    const ifaddrs* Head() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> addrs_;
};

}  // namespace

TEST(InterfaceReachability, OnlyAnUpNonLoopbackInterfaceWithAnIpAddressCounts) {
    struct Case {
        std::vector<FakeInterface> interfaces;
        NetworkReachability expected;
    };
    const unsigned up = IFF_UP, loop = IFF_UP | IFF_LOOPBACK;
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{{loop, AF_INET}, {loop, AF_INET6}}, NetworkReachability::NotReachable},
        {{{0, AF_INET}}, NetworkReachability::NotReachable},  // down
        {{{up, AF_PACKET}, {up, 0}}, NetworkReachability::NotReachable},
        {{{loop, AF_INET}, {up, AF_INET}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{{up, AF_INET6}}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FakeList list(cases[i].interfaces);
        EXPECT_EQ(engine::InterfaceReachability::Classify(list.Head()), cases[i].expected) << "case " << i;
    }
}

TEST(InternetReachability, AnswersFromTheInstalledBackend) {
    auto fixed =
        std::make_shared<engine::FixedReachability>(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto previous = engine::InternetReachability::SetBackend(fixed);
    EXPECT_EQ(engine::InternetReachability::Get(), NetworkReachability::ReachableViaCarrierDataNetwork);
    fixed->Set(NetworkReachability::NotReachable);
    EXPECT_EQ(engine::InternetReachability::Get(), NetworkReachability::NotReachable);
    engine::InternetReachability::SetBackend(previous);
}
