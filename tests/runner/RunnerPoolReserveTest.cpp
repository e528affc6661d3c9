#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RunnerSceneFile.h"
#include "game/GameManager.h"
#include "generation/InfiniteObjectGenerator.h"
#include "generation/InfiniteObjectManager.h"
#include "runner/RunnerPoolReserve.h"
#include "track_objects/InfiniteObject.h"

namespace runner_test {
namespace {

// Copies of every template in play or resting, by node name.
std::map<std::string, int> CopiesByName(zd::Engine& engine) {
    std::vector<Corvane::InfiniteObjects::InfiniteObject*> copies;
    engine.FindComponents(copies, true);
    std::map<std::string, int> out;
    for (const auto* copy : copies) ++out[copy->node().name];
    return out;
}

// The runner scene sizes its pools before its first track: every template
// has at least its kind's number of copies, and the track moving on for two
// minutes makes no copy more.
TEST(RunnerPoolReserve, EveryTemplateHasItsCopiesBeforeTheRunAndTheRunMakesNone) {
    RunnerSceneFile r;
    r.engine->random().Seed(3);
    ASSERT_TRUE(r.Load()) << r.LogText();
    auto* reserve = r.engine->FindComponent<Corvane::Runner::RunnerPoolReserve>(true);
    ASSERT_TRUE(reserve);
    EXPECT_GT(reserve->madeCopies, 0);
    const auto* catalogue = Corvane::InfiniteGenerator::InfiniteObjectManager::instance;
    ASSERT_TRUE(catalogue);
    const std::map<std::string, int> before = CopiesByName(*r.engine);
    const struct {
        const char* name;
        int atLeast;
    } expected[] = {
        {"PlatformShort(Clone)", reserve->platforms}, {"TurnLeft(Clone)", reserve->platforms},
        {"SceneryTrees(Clone)", reserve->scenery},    {"ObstacleDuck(Clone)", reserve->obstacles},
        {"CoinPrimary(Clone)", reserve->coins},       {"PowerUpCoinMagnet(Clone)", reserve->powerUps}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(before.count(e.name));
        EXPECT_GE(before.at(e.name), e.atLeast);
    }

    r.gm().StartGame(false);
    auto& track = *Corvane::InfiniteGenerator::InfiniteObjectGenerator::instance;
    for (int i = 0; i < 120 * 60; ++i) {
        track.MoveObjects(0.5f);
        r.engine->Tick();
    }
    EXPECT_EQ(CopiesByName(*r.engine), before);
}

}  // namespace
}  // namespace runner_test
