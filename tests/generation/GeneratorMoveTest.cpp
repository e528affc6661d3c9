#include <gtest/gtest.h>

#include "TestEngine.h"
#include "game/DataManager.h"
#include "generation/InfiniteObjectGenerator.h"
#include "platform/core/Engine.h"

namespace {

using Corvane::Game::DataManager;
using Corvane::InfiniteGenerator::InfiniteObjectGenerator;

// Every move credits its distance to the score, a backward one too. After a
// refused turn the track moved 7 units off its direction; a revive first
// undoes those 7, then moves the track 20 back: -27 in all, times the score
// multiplier. A retry advances a tenth of the revive distance.
TEST(InfiniteObjectGenerator, ReviveUndoesTheDistanceRunOffTheTrack) {
    zd::Engine engine{zd::test::EngineBuilder().Options()};
    DataManager* dm = nullptr;
    InfiniteObjectGenerator* generator = nullptr;
    engine.RegisterScene("Track", [&](zd::Engine& e) {
        dm = e.CreateNode("Data")->AddComponent<DataManager>();
        dm->scoreMult = 2.0f;
        generator = e.CreateNode("Generator")->AddComponent<InfiniteObjectGenerator>();
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Track"));
    engine.Tick();

    generator->SetMoveDirection({1.0f, 0.0f, 0.0f});  // a turn the track does not continue
    generator->MoveObjects(7.0f);
    EXPECT_FLOAT_EQ(generator->wrongMoveDistance, 7.0f);
    EXPECT_FLOAT_EQ(dm->score, 14.0f);

    generator->PrepareForRevive(false);
    EXPECT_FLOAT_EQ(dm->score, 14.0f - 2.0f * 27.0f);
    EXPECT_EQ(generator->GetMoveDirection(), generator->spawnDirection);
    EXPECT_FLOAT_EQ(generator->wrongMoveDistance, 0.0f);

    generator->PrepareForRevive(true);
    EXPECT_FLOAT_EQ(dm->score, 14.0f - 2.0f * 27.0f + 2.0f * 2.0f);
}

}  // namespace
