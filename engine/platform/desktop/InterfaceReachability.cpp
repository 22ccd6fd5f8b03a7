/*
 * Decides whether the machine has a usable local network by looking for an IPv4 or IPv6 address on
 * an interface that is up and not loopback. Reachability first asks the kernel through
 * RoutingSocket, with one dump of the interfaces and one of their addresses, joined by interface
 * index. An empty optional means that this route gave no full answer, and only then is getifaddrs
 * used; a plain NotReachable is final.
 */
#include "engine/platform/desktop/InterfaceReachability.h"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {

namespace {

bool UpAndNotLoopback(unsigned flags) {
    return (flags & IFF_UP) && !(flags & IFF_LOOPBACK);
}

// The kernel's routing socket, asked for its lists of interfaces and addresses.
class RoutingSocket {
public:
    RoutingSocket() : fd_(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
    ~RoutingSocket() {
        if (fd_ >= 0) close(fd_);
    }
    RoutingSocket(const RoutingSocket&) = delete;
    RoutingSocket& operator=(const RoutingSocket&) = delete;
    bool Open() const { return fd_ >= 0; }

    // Asks for the list `type` (RTM_GETLINK, RTM_GETADDR) and hands each entry of the answer,
    // its message type and its body's first `Body` bytes, to `take`; false when the answer
    // could not be read whole.
    template <class Body, class Take>
    bool Dump(uint16_t type, Take take) {
        struct {
            nlmsghdr header;
            rtgenmsg body;
        } request{};
        // 16 bytes of header plus 1 of body make 17; the struct's padding is not counted or sent.
        request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
        request.header.nlmsg_type = type;
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
        // A new number for each dump lets the loop below skip messages that belong to another
        // request.
        request.header.nlmsg_seq = ++sequence_;
        request.body.rtgen_family = AF_UNSPEC;
        if (send(fd_, &request, request.header.nlmsg_len, 0) < 0) return false;
        for (;;) {
            ssize_t got = 0;
            do {
                // MSG_TRUNC returns the datagram's real length even when it exceeds the buffer, so
                // a cut-off answer is noticed and refused below.
                got = recv(fd_, buffer_.data(), buffer_.size(), MSG_TRUNC);
            } while (got < 0 && errno == EINTR);
            if (got <= 0 || static_cast<size_t>(got) > buffer_.size()) return false;
            const size_t size = static_cast<size_t>(got);
            for (size_t at = 0; at + sizeof(nlmsghdr) <= size;) {
                nlmsghdr header;
                // Copied out because the char buffer promises no alignment for the struct.
                std::memcpy(&header, buffer_.data() + at, sizeof header);
                // A length below the header size could stop `at` from advancing, and one past the
                // end would read beyond the received data.
                if (header.nlmsg_len < sizeof header || at + header.nlmsg_len > size) return false;
                if (header.nlmsg_seq == sequence_) {
                    // A dump can span several datagrams; only this message ends it successfully.
                    if (header.nlmsg_type == NLMSG_DONE) return true;
                    if (header.nlmsg_type == NLMSG_ERROR) return false;
                    if (header.nlmsg_len >= NLMSG_LENGTH(sizeof(Body))) {
                        Body body;
                        std::memcpy(&body, buffer_.data() + at + NLMSG_HDRLEN, sizeof body);
                        take(header.nlmsg_type, body);
                    }
                }
                // Messages start on 4-byte boundaries, so one of length 29 is followed by the next
                // at 32.
                at += NLMSG_ALIGN(header.nlmsg_len);
            }
        }
    }

private:
    int fd_;
    uint32_t sequence_ = 0;
    // Left uninitialised: only bytes that recv has filled are read.
    std::array<char, 32768> buffer_;
};

std::optional<NetworkReachability> FromRoutingSocket() {
    RoutingSocket routing;
    if (!routing.Open()) return std::nullopt;
    // Interfaces that are up and not loopback, by index.
    std::array<int, 64> usable{};
    size_t count = 0;
    bool tooMany = false;
    // Links come first because an address message carries the interface's index but not its flags.
    const bool links = routing.Dump<ifinfomsg>(RTM_GETLINK, [&](uint16_t type, const ifinfomsg& link) {
        if (type != RTM_NEWLINK || !UpAndNotLoopback(link.ifi_flags)) return;
        // `take` cannot stop the dump, so a 65th usable interface only sets the flag, and the
        // whole answer is then left to getifaddrs.
        if (count == usable.size()) {
            tooMany = true;
            return;
        }
        usable[count++] = link.ifi_index;
    });
    if (!links || tooMany) return std::nullopt;
    bool reachable = false;
    const bool addresses = routing.Dump<ifaddrmsg>(RTM_GETADDR, [&](uint16_t type, const ifaddrmsg& address) {
        if (type == RTM_NEWADDR && (address.ifa_family == AF_INET || address.ifa_family == AF_INET6) &&
            std::find(usable.begin(), usable.begin() + count, static_cast<int>(address.ifa_index)) !=
                usable.begin() + count)
            reachable = true;
    });
    if (!addresses) return std::nullopt;
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace

bool InterfaceReachability::Counts(unsigned flags, int family) {
    return (family == AF_INET || family == AF_INET6) && UpAndNotLoopback(flags);
}

NetworkReachability InterfaceReachability::FromInterfaceList() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    // ifa_addr is null for an interface without an address. The list also holds link-layer
    // entries, which Counts rejects by family.
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && Counts(i->ifa_flags, i->ifa_addr->sa_family))
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
    freeifaddrs(list);
    return result;
}

NetworkReachability InterfaceReachability::Reachability() {
    if (std::optional<NetworkReachability> answer = FromRoutingSocket()) return *answer;
    return FromInterfaceList();
}

}  // namespace engine
