#pragma once
// An engine for the drive benchmarks: no log output, in-memory settings, a
// fixed seed, and a network and social network that behave the same on every
// machine (the no-network guard would freeze an offline one).

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Reachability.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"

namespace zd::bench {

inline std::unique_ptr<Engine> MakeDriveBenchEngine(std::uint32_t seed = 1u) {
    EngineOptions o;
    o.services.log = std::make_unique<NullLog>();
    o.services.settings = std::make_unique<MemorySettings>();
    o.services.reachability = std::make_unique<ScriptedReachability>();
    o.services.random = std::make_unique<Random>(seed);
    auto engine = std::make_unique<Engine>(std::move(o));
    engine->Get<SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>());
    return engine;
}

}  // namespace zd::bench
