// The run controller driving the real track generator, in the runner scene
// from its files: the tutorial switch swaps the track, a revive moves it
// back and stands the player on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "drive/DriveSetup.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "generation/InfiniteObjectGenerator.h"
#include "generation/InfiniteObjectHistory.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "runner/RunnerTypes.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::Game::test {
namespace {

using InfiniteGenerator::InfiniteObjectGenerator;
using InfiniteGenerator::InfiniteObjectHistory;
using InfiniteGenerator::ObjectLocation;
using InfiniteObjects::InfiniteObject;

struct RunnerTrackScene {
    zd::CapturedLog* log = nullptr;
    zd::MemorySettings* settings = nullptr;
    std::unique_ptr<zd::Engine> engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(3).Make();
    GameManager* gm = nullptr;
    InfiniteObjectGenerator* generator = nullptr;
    InfiniteObjectHistory* history = nullptr;

    explicit RunnerTrackScene(int secondaryCoins = 0) {
        settings->SetInt("SecondaryCoins", secondaryCoins);
        EXPECT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder()));
        RegisterRunnerTypes(engine->types());
        EXPECT_TRUE(engine->LoadSceneNow("Runner"));
        engine->Tick();
        gm = GameManager::instance.get();
        generator = InfiniteObjectGenerator::instance.get();
        history = InfiniteObjectHistory::instance;
    }

    std::vector<InfiniteObject*> Platforms() const {
        std::vector<InfiniteObject*> chain;
        for (InfiniteObject* p = history->GetBottomInfiniteObject(ObjectLocation::Center, false); p;
             p = p->GetInfiniteObjectParent())
            chain.push_back(p);
        return chain;
    }
};

// The tutorial's saved layout replaces the track (twelve platforms, 120
// units, destroyed rather than pooled when they go); switching back lays an
// ordinary track from the origin again. Each time the old track leaves play.
TEST(RunnerTrack, ToggleTutorialSwapsTheTrack) {
    RunnerTrackScene s;
    ASSERT_TRUE(s.gm && s.generator && s.history);
    const std::vector<InfiniteObject*> ordinary = s.Platforms();
    ASSERT_FALSE(ordinary.empty());

    s.gm->ToggleTutorial();
    ASSERT_TRUE(s.gm->showTutorial);
    const std::vector<InfiniteObject*> tutorial = s.Platforms();
    ASSERT_EQ(tutorial.size(), 12u);
    EXPECT_FLOAT_EQ(s.history->GetTotalDistance(false), 120.0f);
    for (const InfiniteObject* p : tutorial) EXPECT_TRUE(p->IsActive());
    for (const InfiniteObject* p : ordinary) EXPECT_FALSE(p->IsActive()) << p->node().name;
    std::vector<zd::Node*> tutorialNodes;
    for (InfiniteObject* p : tutorial) tutorialNodes.push_back(&p->node());

    s.gm->ToggleTutorial();
    EXPECT_FALSE(s.gm->showTutorial);
    const std::vector<InfiniteObject*> again = s.Platforms();
    ASSERT_FALSE(again.empty());
    EXPECT_FLOAT_EQ(again.front()->node().position().z - again.front()->GetStartPosition().z,
                    static_cast<const InfiniteObjects::PlatformObject*>(again.front())->overrideSize.z * 0.5f)
        << "from the origin";
    for (const zd::Node* n : tutorialNodes)
        EXPECT_TRUE(n->destroyed()) << "the layout's pieces are not pooled";
    for (const InfiniteObject* p : again) EXPECT_TRUE(p->IsActive());
    EXPECT_EQ(s.log->CountAt(zd::LogLevel::Error), 0u);
}

// A paid revive puts the player 20 units back along the track (the track
// moves 20 on, the score falls by 20) and stands the player on the
// platform it finds below.
TEST(RunnerTrack, AReviveMovesTheTrackBackAndStandsThePlayerOnIt) {
    RunnerTrackScene s(5);
    ASSERT_TRUE(s.gm && s.generator && s.history);
    s.gm->StartGame(false);
    for (int i = 0; i < 100; ++i) s.generator->MoveObjects(0.5f);
    const float score = s.gm->dataManager->score;
    InfiniteObject* piece = s.Platforms().back();
    const glm::vec3 before = piece->node().position();

    s.gm->GameOver(GameOverType::Pit, false);
    s.gm->TryRevive();
    EXPECT_NEAR(piece->node().position().z, before.z + 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.gm->dataManager->score, score - 20.0f);
    s.engine->Tick();
    ASSERT_TRUE(s.gm->gameActive) << "the run goes on";
    const RunnerCharacter* player = s.gm->playerController.get();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->node().position().y, 0.0f + 1.0f + 0.5f)
        << "the platform top, the capsule's centre, 0.5";
}

}  // namespace
}  // namespace Corvane::Game::test
