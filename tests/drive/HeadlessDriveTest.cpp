/*
 * Runs the whole drive without a display, on an engine built with a scripted environment and a
 * fixed seed, and checks the result the run hands back. The options set the time limit and the
 * assets folder; the result carries the score, frames, crash, banked coins and unlocks. Settings
 * must be written before the run starts, since the banking builds on the coins already stored. The
 * last test stops at the loaded scene and looks at how models are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "TestEngine.h"
#include "drive/HeadlessDrive.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshAssetLibrary.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Reachability.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"

namespace {

// The log comes back through the reference, so a second call with the same variable points it at
// the newer engine's log.
std::unique_ptr<zd::Engine> MakeEngine(zd::CapturedLog*& log, std::uint32_t seed) {
    return zd::test::EngineBuilder().Log(log).Seed(seed).Online().Social().Make();
}

TEST(HeadlessDrive, TheSelfDrivingCarPassesTrafficAndTheRunIsBankedOnce) {
    zd::CapturedLog* log = nullptr;
    auto engine = MakeEngine(log, 7u);
    // Ten coins short of 25000, so the 50 points asked for below are enough to cross it: 24990 +
    // 50 = 25040.
    engine->settings().SetInt("coin", 24990);
    HeadlessDriveOptions options;
    options.timeLimit = 90.0;
    const HeadlessDriveResult r = RunHeadlessDrive(*engine, options);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u);
    EXPECT_GE(r.score, 50) << "the controller should change lanes round the traffic";
    EXPECT_GT(r.frames, 0);
    // Either ending is accepted, as the car may still be driving at 90 s. After a crash the bank
    // must equal the score, which a run banked twice would double.
    if (r.crashed) {
        EXPECT_EQ(r.coinsBanked, r.score);
        EXPECT_EQ(r.unlocks, std::vector<std::string>{"blokk1"});  // 24990 + the run passes 25000
    } else {
        EXPECT_EQ(r.coinsBanked, 0);  // no crash, nothing banked yet
    }
    std::ostringstream out;
    PrintHeadlessDriveResult(out, r);
    // The line break pins the whole number: "score 50" alone would also be found in "score 500".
    EXPECT_NE(out.str().find("score " + std::to_string(r.score) + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("frames " + std::to_string(r.frames) + "\n"), std::string::npos) << out.str();
}

TEST(HeadlessDrive, ARunIsTheSameTwiceFromTheSameSeed) {
    zd::CapturedLog* log = nullptr;
    HeadlessDriveOptions options;
    options.timeLimit = 30.0;
    auto a = MakeEngine(log, 99u);
    const HeadlessDriveResult first = RunHeadlessDrive(*a, options);
    auto b = MakeEngine(log, 99u);
    const HeadlessDriveResult second = RunHeadlessDrive(*b, options);
    // Without this, two runs that both failed to load would agree and pass.
    ASSERT_TRUE(first.loaded);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.crashed, second.crashed);
}

TEST(HeadlessDrive, AMissingAssetsFolderIsReportedNotRun) {
    zd::CapturedLog* log = nullptr;
    auto engine = MakeEngine(log, 1u);
    HeadlessDriveOptions options;
    options.assetsFolder = "/nonexistent/zendrift-assets";
    const HeadlessDriveResult r = RunHeadlessDrive(*engine, options);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(r.frames, 0);
    EXPECT_GE(log->CountAt(zd::LogLevel::Error), 1u);
}

}  // namespace

// Nothing is drawn headless: the race scene loads without reading a model
// file, and a mesh asked for is read then, from the shipped model.
TEST(HeadlessDrive, ModelsAreReadWhenAMeshIsAskedFor) {
    zd::CapturedLog* log = nullptr;
    auto engine = MakeEngine(log, 3u);
    ASSERT_NE(LoadRaceScene(*engine, {}), nullptr);
    EXPECT_EQ(engine->Get<zd::MeshAssetLibrary>().size(), 0u);
    std::vector<zd::MeshRenderer*> renderers;
    engine->FindComponents(renderers);
    // Ends up as the last renderer with a model file; which one it is does not matter.
    const zd::MeshRenderer* modelled = nullptr;
    for (const zd::MeshRenderer* r : renderers)
        if (r->meshAsset) modelled = r;
    ASSERT_NE(modelled, nullptr) << "the race scene draws some of its nodes from model files";
    const zd::MeshAsset* mesh = modelled->meshData();
    ASSERT_NE(mesh, nullptr) << modelled->meshAsset.name;
    EXPECT_EQ(mesh->name, modelled->meshAsset.name);
    // One entry shows that asking for a mesh read that model and no others.
    EXPECT_EQ(engine->Get<zd::MeshAssetLibrary>().size(), 1u);
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u);
}
