// A steady-state drive frame: the drive scene from its files with the engine,
// physics (the car's ray-cast vehicle, the road and traffic triggers) and the
// drive behaviours, the self-driving controller at cruising speed passing
// traffic, pooled road pieces and cars coming and going.

#include <benchmark/benchmark.h>

#include <memory>

#include "../AllocationCounter.h"
#include "DriveBenchEngine.h"
#include "drive/HeadlessDrive.h"
#include "drive/Manager_Game.h"

namespace {

struct DriveRun {
    std::unique_ptr<zd::Engine> engine;
    Manager_Game* game = nullptr;

    DriveRun() {
        engine = zd::bench::MakeDriveBenchEngine(1u);  // a seed whose run passes 180 s without a crash
        game = BeginHeadlessDrive(*engine, {});
        // Warm-up: up to speed, every pool used, the road and traffic in their cycle.
        if (game) engine->RunFrames(60 * 30);
    }
};

void BM_DriveFrame(benchmark::State& state) {
    DriveRun run;
    if (!run.game) {
        state.SkipWithError("the drive scene did not load (set ZD_ASSETS)");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    const int scoreBefore = run.game->score;
    for (auto _ : state) {
        zd::bench::AllocationScope scope;
        run.engine->Tick();
        allocations += scope.Count();
        ++frames;
    }
    if (run.game->ended()) state.SkipWithError("the car crashed during the measurement");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["passes"] = benchmark::Counter(static_cast<double>(run.game->score - scoreBefore) / 10.0);
}
// 6,000 frames: 100 s of game time at 60 frames a second, some 25 passes.
BENCHMARK(BM_DriveFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
