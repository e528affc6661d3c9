/*
 * Derives reachability from the system's interface list and caches the answer, so that frequent
 * callers rarely cause a new probe.
 */
#include "platform/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace zd {

NetworkReachability ReachabilityOf(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so this check must precede reading
        // sa_family.
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability InterfaceReachability::ProbeInterfaces() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    const NetworkReachability result = ReachabilityOf(interfaces);
    freeifaddrs(interfaces);
    return result;
}

NetworkReachability InterfaceReachability::Current() {
    const auto now = clock_();
    // probed_ forces the first probe whatever the clock says. After a probe at 10.0 s, a call at
    // 10.9 s returns last_ and one at 11.0 s probes again.
    if (!probed_ || now - lastProbe_ >= std::chrono::seconds(1)) {
        last_ = probe_();
        lastProbe_ = now;
        probed_ = true;
    }
    return last_;
}

}  // namespace zd
