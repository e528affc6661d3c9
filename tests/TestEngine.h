#pragma once
// Engines for tests, built in one place. By default: a captured log (nothing
// reaches stderr), the engine's in-memory settings, a fixed frame of 1/60 s,
// and the engine's own defaults for the other services. Each call swaps in a
// service and hands back the piece a test reads or scripts:
//
//     zd::CapturedLog* log = nullptr;
//     zd::ScriptedSocialNetwork* social = nullptr;
//     auto engine = zd::test::EngineBuilder().Log(log).Seed(7).Online().Social(social).Make();
//
// Engines held by value take the options instead: `zd::Engine e{EngineBuilder().Options()}`.

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"

namespace zd::test {

class EngineBuilder {
  public:
    EngineBuilder() {
        auto log = std::make_unique<CapturedLog>();
        log_ = log.get();
        options_.services.log = std::move(log);
    }

    // Seconds per frame on the engine's fixed clock; 0 uses the wall clock.
    EngineBuilder& FrameTime(double seconds) {
        options_.fixedFrameTime = seconds;
        return *this;
    }
    // The captured log, to read what was logged.
    EngineBuilder& Log(CapturedLog*& out) {
        out = log_;
        return *this;
    }
    // In-memory settings the test can fill and read back.
    EngineBuilder& Settings(MemorySettings*& out) {
        auto settings = std::make_unique<MemorySettings>();
        out = settings.get();
        options_.services.settings = std::move(settings);
        return *this;
    }
    // Stored settings in this SQLite file.
    EngineBuilder& SettingsFile(std::filesystem::path file) {
        options_.settingsFile = std::move(file);
        return *this;
    }
    // The random source with a fixed seed.
    EngineBuilder& Seed(std::uint32_t seed) {
        options_.services.random = std::make_unique<Random>(seed);
        return *this;
    }
    // A scripted network state in place of the machine's; Online() is the
    // common case (without a network the race scenes freeze).
    EngineBuilder& Network(NetworkReachability value) {
        options_.services.reachability = std::make_unique<ScriptedReachability>(value);
        return *this;
    }
    EngineBuilder& Network(ScriptedReachability*& out) {
        auto reachability = std::make_unique<ScriptedReachability>();
        out = reachability.get();
        options_.services.reachability = std::move(reachability);
        return *this;
    }
    EngineBuilder& Online() { return Network(NetworkReachability::ReachableViaLocalAreaNetwork); }
    // A scripted social network, installed once the engine is made (Make only).
    EngineBuilder& Social(ScriptedSocialNetwork*& out) {
        social_ = &out;
        return *this;
    }
    EngineBuilder& Social() {
        installSocial_ = true;
        return *this;
    }

    // The options, for an engine held by value.
    EngineOptions Options() {
        assert(!social_ && !installSocial_ && "a scripted social network needs Make()");
        return std::move(options_);
    }
    std::unique_ptr<Engine> Make() {
        const bool social = social_ || installSocial_;
        auto engine = std::make_unique<Engine>(std::move(options_));
        if (social) {
            auto& installed = engine->Get<SocialSdk>().Install(std::make_unique<ScriptedSocialNetwork>());
            if (social_) *social_ = &installed;
        }
        return engine;
    }

  private:
    EngineOptions options_;
    CapturedLog* log_ = nullptr;
    ScriptedSocialNetwork** social_ = nullptr;
    bool installSocial_ = false;
};

}  // namespace zd::test
