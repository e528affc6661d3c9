#pragma once

#include <chrono>

struct ifaddrs;

namespace zd {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the machine has a network to reach the internet through.
class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual NetworkReachability Current() = 0;
};

// Reachability from a getifaddrs() list: any interface that is up and running, not
// loopback, with an IPv4 or IPv6 address counts as a local area network. Linux
// tells nothing reliable about carrier data, so that value never comes from here.
NetworkReachability ReachabilityOf(const ifaddrs* interfaces);

// Asks the machine's interfaces, at most once a second of real time; callers in
// between get the last answer, so asking every frame costs nothing.
class InterfaceReachability final : public Reachability {
  public:
    using Clock = std::chrono::steady_clock::time_point (*)();
    using Probe = NetworkReachability (*)();

    // The machine's own interfaces and clock; tests pass their own.
    static NetworkReachability ProbeInterfaces();

    explicit InterfaceReachability(Clock clock = &std::chrono::steady_clock::now,
                                   Probe probe = &InterfaceReachability::ProbeInterfaces)
        : clock_(clock), probe_(probe) {}

    NetworkReachability Current() override;

  private:
    Clock clock_;
    Probe probe_;
    bool probed_ = false;
    std::chrono::steady_clock::time_point lastProbe_{};
    NetworkReachability last_ = NetworkReachability::NotReachable;
};

// A value the test sets.
class ScriptedReachability final : public Reachability {
  public:
    explicit ScriptedReachability(
        NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}

    void Set(NetworkReachability value) { value_ = value; }
    NetworkReachability Current() override { return value_; }

  private:
    NetworkReachability value_;
};

}  // namespace zd
