// A frame of the runner scene from its files during a run, with the GUI's
// work of a run: the score rising every frame (as the track's movement
// raises it), the missions checked ten times a second, and a power-up's
// time-left display redrawn every 0.04 s.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "drive/DriveSetup.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/PowerUpManager.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/services/Log.h"
#include "runner/RunnerTypes.h"

namespace {

void BM_RunnerScreensFrame(benchmark::State& state) {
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
    auto& dm = *Corvane::Game::DataManager::instance;
    auto& powerUps = *Corvane::Game::PowerUpManager::instance;
    gm.StartGame(false);
    engine.RunFrames(120);  // warm-up

    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!powerUps.IsPowerUpActive(Corvane::Game::PowerUpTypes::CoinMagnet)) {
            state.PauseTiming();
            gm.ActivatePowerUp(Corvane::Game::PowerUpTypes::CoinMagnet, true);
            engine.Tick();  // the power-up's first frame, outside the count
            state.ResumeTiming();
        }
        zd::bench::AllocationScope scope;
        dm.AddToScore(0.25f);
        engine.Tick();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_RunnerScreensFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
