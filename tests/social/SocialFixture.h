#pragma once
// An engine for the social screens: captured log, settings in memory, an
// 800 x 600 screen and the scripted social network (logged out at first).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/FacebookManager.h"
#include "social/SaveManager.h"

namespace social_test {

struct SocialWorld {
    zd::CapturedLog* log = nullptr;
    zd::MemorySettings* settings = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::ScriptedSocialNetwork* social = nullptr;

    SocialWorld() {
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Social(social).Make();
        engine->application().screenWidth = 800;
        engine->application().screenHeight = 600;
        SaveManager::bestScore = 0;
    }

    FacebookManager& fb() { return FacebookManager::Instance(*engine); }

    zd::Node* Node(const std::string& name, zd::Node* parent = nullptr, bool active = true) {
        zd::Node* n = engine->CreateNode(name, parent);
        n->SetActive(active);
        return n;
    }

    // A score list answer, "user" ids and names with their scores, highest first.
    static std::string Scores(std::initializer_list<std::tuple<const char*, const char*, int>> rows) {
        // The row ("5", "Five", 5) becomes {"score":5,"user":{"id":"5","name":"Five"}}. Rows are
        // written in the order given, not sorted, and ids and names must hold no quotes or
        // backslashes, as nothing is escaped.
        std::string json = R"({"data":[)";
        bool first = true;
        for (const auto& [id, name, score] : rows) {
            if (!first) json += ",";
            first = false;
            json += R"({"score":)" + std::to_string(score) + R"(,"user":{"id":")" + id + R"(","name":")" +
                    name + "\"}}";
        }
        return json + "]}";
    }
    // Four pixels of four bytes make the 16. Every byte is the shade, so one pixel is enough to
    // tell two pictures apart.
    static zd::GraphResult Picture(std::uint8_t shade) {
        return zd::ScriptedSocialNetwork::Picture({2, 2, std::vector<std::uint8_t>(16, shade)});
    }

    // The graph requests made so far whose path starts with `prefix`.
    std::size_t Requests(const std::string& prefix) const {
        std::size_t n = 0;
        // A search that starts at 0 and runs backwards can match only at the front, which makes
        // this a prefix test.
        for (const auto& r : social->requests()) n += r.path.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    void RunSeconds(float seconds) {
        // The end is measured on the engine's clock, so the last frame may overshoot it, and zero
        // or negative seconds run no frame.
        const float end = engine->time().time + seconds;
        while (engine->time().time < end) engine->Tick();
    }
};

struct SocialFixture : ::testing::Test, SocialWorld {};

}  // namespace social_test
