// The player's per-frame followers in the runner scene from its files: the
// chaser and the follow camera, each frame of a run in which the player
// moves on and weaves between lanes (as a per-frame driver would move it)
// and the chaser is called in every second, so both keep moving. The rest
// of the frame (GUI, missions, the track standing still) comes with it.

#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "drive/DriveSetup.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/services/Log.h"
#include "player/ChaseController.h"
#include "player/PlayerController.h"
#include "runner/RunnerTypes.h"

namespace {

void BM_RunnerFollowFrame(benchmark::State& state) {
    zd::EngineOptions options;
    options.services.log = std::make_unique<zd::NullLog>();
    zd::Engine engine(std::move(options));
    if (!PrepareDriveEngine(engine, zd::DefaultAssetsFolder())) {
        state.SkipWithError("the project did not load");
        return;
    }
    Corvane::RegisterRunnerTypes(engine.types());
    if (!engine.LoadSceneNow("Runner")) {
        state.SkipWithError("the runner scene did not load");
        return;
    }
    engine.Tick();
    auto& gm = *Corvane::Game::GameManager::instance;
    gm.StartGame(false);
    auto* player = Corvane::Player::PlayerController::instance.get();
    auto* chaser = Corvane::Player::ChaseController::instance.get();
    if (!player || !chaser) {
        state.SkipWithError("no player or chaser");
        return;
    }
    zd::Node& runner = player->node();
    engine.RunFrames(60);  // warm-up

    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        zd::bench::AllocationScope scope;
        const float t = static_cast<float>(frames) / 60.0f;
        runner.SetPosition({2.0f * std::sin(t), 0.0f, 0.25f * static_cast<float>(frames)});
        if (frames % 60 == 0) chaser->Approach();
        engine.Tick();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_RunnerFollowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
