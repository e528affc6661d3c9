/*
 * Tests how reachability is derived from the machine's network interfaces, and how the answer is
 * cached. The rule itself, ReachabilityOf, is fed hand-made lists in the getifaddrs() format, so
 * the outcome does not depend on the machine. The caching test replaces the clock and the probe
 * with functions reading variables in this file, and moves time by hand. The last test runs the
 * real probe and compares it with the rule applied to the real list.
 */
#include "platform/services/Reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace zd {
namespace {

using R = NetworkReachability;

TEST(ScriptedReachability, AnswersWhatTheTestSet) {
    ScriptedReachability reach(R::NotReachable);
    EXPECT_EQ(reach.Current(), R::NotReachable);
    reach.Set(R::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(reach.Current(), R::ReachableViaCarrierDataNetwork);
    // Code under test sees the scripted object through this interface, and a Set made afterwards
    // must show there too.
    Reachability& asInterface = reach;
    reach.Set(R::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(asInterface.Current(), R::ReachableViaLocalAreaNetwork);
}

// A hand-made getifaddrs() list: name, flags, address family (0 = no address).
struct FakeInterface {
    const char* name;
    unsigned flags;
    int family;
};

// Owns the nodes and the addresses they point to. Both vectors get their full size at the start
// and never grow, as moving the elements would break the links. A copy would still point into the
// original, and Head is valid only while the list lives.
class InterfaceList {
  public:
    explicit InterfaceList(const std::vector<FakeInterface>& fakes)
        : nodes_(fakes.size()), addrs_(fakes.size()) {
        for (std::size_t i = 0; i < fakes.size(); ++i) {
            ifaddrs& n = nodes_[i];
            n.ifa_name = const_cast<char*>(fakes[i].name);
            n.ifa_flags = fakes[i].flags;
            // Only the family is filled in; the rest of the address stays zero.
            addrs_[i].ss_family = static_cast<sa_family_t>(fakes[i].family);
            // Family 0 stands for an entry with a null address, which getifaddrs() can return and
            // the rule has to survive.
            n.ifa_addr = fakes[i].family != 0 ? reinterpret_cast<sockaddr*>(&addrs_[i]) : nullptr;
            n.ifa_next = i + 1 < fakes.size() ? &nodes_[i + 1] : nullptr;
        }
    }
    const ifaddrs* Head() const { return nodes_.empty() ? nullptr : nodes_.data(); }

  private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> addrs_;
};

TEST(InterfaceReachability, OnlyAnUpRunningNonLoopbackInterfaceWithAnIpAddressCounts) {
    // Both flags are needed: up says the interface is switched on, running that it has a link.
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        std::vector<FakeInterface> interfaces;
        R want;
    };
    // An interface appears once for each of its addresses, so eth0 is listed twice in the last
    // case. Its AF_PACKET entry is a link-level address and does not count, but the IPv6 one is
    // enough.
    const Case cases[] = {
        {"no interfaces", {}, R::NotReachable},
        {"loopback only",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}},
         R::NotReachable},
        {"ethernet down", {{"eth0", 0, AF_INET}}, R::NotReachable},
        {"up but no carrier", {{"eth0", IFF_UP, AF_INET}}, R::NotReachable},
        {"link without an address", {{"eth0", kUp, AF_PACKET}, {"wlan0", kUp, 0}}, R::NotReachable},
        {"ipv4",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}},
         R::ReachableViaLocalAreaNetwork},
        {"ipv6 only", {{"eth0", kUp, AF_PACKET}, {"eth0", kUp, AF_INET6}}, R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        const InterfaceList list(c.interfaces);
        EXPECT_EQ(ReachabilityOf(list.Head()), c.want) << c.what;
    }
}

// The clock and the probe are plain functions, so their state lives here.
std::chrono::steady_clock::time_point fakeNow{};
// These outlive a single test, so a test using them sets all three first.
int probes = 0;
R probeAnswer = R::NotReachable;

TEST(InterfaceReachability, AsksTheMachineAtMostOnceASecond) {
    using std::chrono::milliseconds;
    fakeNow = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    probes = 0;
    probeAnswer = R::ReachableViaLocalAreaNetwork;
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    InterfaceReachability reach([] { return fakeNow; },
                                [] {
                                    ++probes;
                                    return probeAnswer;
                                });

    EXPECT_EQ(reach.Current(), R::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(probes, 1);
    probeAnswer = R::NotReachable;
    // The last of these steps lands at 59 * 16 = 944 ms, so the changed answer must stay unseen.
    for (int frame = 0; frame < 59; ++frame) {
        fakeNow += milliseconds(16);
        EXPECT_EQ(reach.Current(), R::ReachableViaLocalAreaNetwork) << "cached within the second";
    }
    EXPECT_EQ(probes, 1);
    fakeNow += milliseconds(60);  // 59 * 16 + 60 = 1004 ms after the first probe
    EXPECT_EQ(reach.Current(), R::NotReachable);
    EXPECT_EQ(probes, 2);
    // The second answer is cached in turn, even though it is a negative one.
    EXPECT_EQ(reach.Current(), R::NotReachable);
    EXPECT_EQ(probes, 2);
}

TEST(InterfaceReachability, RealProbeAgreesWithTheMachinesList) {
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    // The result is a plain enum value, so the list can be freed before it is used. The comparison
    // below assumes that no interface changes between the two readings.
    const R want = ReachabilityOf(list);
    freeifaddrs(list);
    InterfaceReachability reach;
    EXPECT_EQ(reach.Current(), want);
}

}  // namespace
}  // namespace zd
