#pragma once
// The drive mode's scene files with the social screens as the player meets
// them: the local social network of assets/social/ (its twelve friends),
// the scripted ad network (no interstitials unless a test asks), settings in
// memory, and clicks through the UI event system at the controls' places on
// the screen.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "drive/SaveManager.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/FacebookManager.h"

namespace social_test {

struct RaceScreenFixture : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    zd::MemorySettings* settings = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::LocalSocialNetwork* social = nullptr;

    RaceScreenFixture() {
        zd::EngineOptions o;
        auto captured = std::make_unique<zd::CapturedLog>();
        log = captured.get();
        o.services.log = std::move(captured);
        auto memory = std::make_unique<zd::MemorySettings>();
        settings = memory.get();
        o.services.settings = std::move(memory);
        o.services.random = std::make_unique<zd::Random>(7u);
        engine = std::make_unique<zd::Engine>(std::move(o));
        engine->application().screenWidth = 1280;
        engine->application().screenHeight = 720;
        engine->Get<zd::Advertising>().SetNetwork(std::make_unique<zd::ScriptedAdNetwork>());
        auto& sdk = engine->Get<zd::SocialSdk>();
        sdk.network();  // the local network, installed on first use
        social = sdk.networkAs<zd::LocalSocialNetwork>();
        SaveManager::bestScore = 0;
    }
    void SetUp() override {
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        ASSERT_NE(social, nullptr) << "the local social network";
    }

    std::string Logged() const {
        std::string out;
        for (const auto& e : log->Entries()) out += e.text + "\n";
        return out;
    }
    std::size_t Problems() const {
        return log->CountAt(zd::LogLevel::Error) + log->CountAt(zd::LogLevel::Warning);
    }

    void Load(std::string_view scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)) << Logged(); }
    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0))); }
    FacebookManager& fb() { return FacebookManager::Instance(*engine); }
    Manager_Game* Game() const { return engine->FindComponent<Manager_Game>(); }

    // A node of the active scene by its path from a root, shown or hidden.
    zd::Node* At(std::string_view path) const {
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (zd::Node* root : engine->activeScene().roots) {
            if (root->destroyed() || root->name != first) continue;
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool Shown(std::string_view path) const {
        const zd::Node* n = At(path);
        return n && n->activeInHierarchy();
    }
    template <class T>
    T* Get(std::string_view path) const {
        zd::Node* n = At(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    zd::Rect ScreenRect(std::string_view path) const {
        const auto* rt = Get<zd::RectTransform>(path);
        return rt ? rt->screenRect() : zd::Rect{};
    }

    // Presses and releases the pointer at a screen point (pixels, origin bottom-left).
    void Tap(glm::vec2 point) {
        engine->input().SetMouse(point, true);
        engine->Tick();
        engine->input().SetMouse(point, false);
        engine->Tick();
    }
    // The same over the node's rectangle, at `where` (fractions of its width and height).
    void Click(std::string_view path, glm::vec2 where = {0.5f, 0.5f}) {
        ASSERT_TRUE(Shown(path)) << path << " is missing or hidden";
        const zd::Rect r = ScreenRect(path);
        Tap({r.x + r.width * where.x, r.y + r.height * where.y});
    }
    // Holds the pointer down at `from` and moves it by `by` pixels over a few frames.
    void Drag(glm::vec2 from, glm::vec2 by) {
        engine->input().SetMouse(from, true);
        engine->Tick();
        for (int i = 1; i <= 5; ++i) {
            engine->input().SetMouse(from + by * (static_cast<float>(i) / 5.0f), true);
            engine->Tick();
        }
        engine->input().SetMouse(from + by, false);
        engine->Tick();
    }

    void LogIn() {
        fb().Login(
            FacebookManager::kLoginPermissions, [] {}, [](std::string) {});
        Seconds(0.2);
        ASSERT_TRUE(fb().LoggedIn());
    }
    // Ends the run and waits until the results panel has shown and built its rows.
    void CrashAndWaitForRows() {
        ASSERT_NE(Game(), nullptr);
        Game()->Die();
        Seconds(1.0 + 1.9 + 0.2);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
    }
};

}  // namespace social_test
