#pragma once
// The drive mode's scene files with the social screens: the local social
// network of assets/social/ (the player and twelve friends), the scripted
// ad network (no advertisement unless a test asks), settings in memory, a
// 1280 x 720 screen and a network connection.

#include <memory>
#include <string>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/data/AssetSource.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/FacebookManager.h"
#include "social/SaveManager.h"

namespace social_test {

class RaceScreenFixture : public zd::test::SceneFileFixture {
  protected:
    zd::MemorySettings* settings = nullptr;
    zd::LocalSocialNetwork* social = nullptr;

    void SetUp() override {
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(7u).Online().Make();
        engine->application().screenWidth = 1280;
        engine->application().screenHeight = 720;
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        engine->Get<zd::Advertising>().SetNetwork(std::make_unique<zd::ScriptedAdNetwork>());
        auto& sdk = engine->Get<zd::SocialSdk>();
        sdk.network();  // the local network, installed on first use
        social = sdk.networkAs<zd::LocalSocialNetwork>();
        ASSERT_NE(social, nullptr);
        SaveManager::bestScore = 0;
    }

    FacebookManager& fb() { return FacebookManager::Instance(*engine); }
    Manager_Game* Game() const { return engine->FindComponent<Manager_Game>(); }

    void LogIn() {
        fb().Login(
            FacebookManager::kLoginPermissions, [] {}, [](std::string) {});
        Seconds(0.2);
        ASSERT_TRUE(fb().LoggedIn());
    }
    // Ends the run and waits until the results panel has shown and made its rows.
    void CrashAndWaitForRows() {
        ASSERT_NE(Game(), nullptr);
        Game()->Die();
        Seconds(1.0 + 1.9 + 0.2);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
    }
};

}  // namespace social_test
