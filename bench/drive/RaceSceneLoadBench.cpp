// Loading the race scene from its file, as the game does: read and parse the
// scene file, check it, build its nodes and templates, OnCreate and OnEnable.
//
// Cold: a fresh engine each time, so every template file it uses is read and
// parsed too (the first load of a run). Warm: the scene loaded again in the
// same engine, with its templates already kept (a restart).
//
// Reported: time per load (ms) and heap allocations per load.

#include <benchmark/benchmark.h>

#include "../AllocationCounter.h"
#include "DriveBenchEngine.h"
#include "drive/DriveSetup.h"
#include "platform/data/AssetSource.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, std::int64_t loads) {
    state.counters["allocs_per_load"] = static_cast<double>(allocations) / static_cast<double>(loads);
}

void BM_LoadRaceSceneCold(benchmark::State& state) {
    std::uint64_t allocations = 0;
    std::int64_t loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = zd::bench::MakeDriveBenchEngine();
        const bool prepared = PrepareDriveEngine(*engine, zd::DefaultAssetsFolder());
        state.ResumeTiming();
        zd::bench::AllocationScope scope;
        const bool loaded = prepared && engine->LoadSceneNow(kDriveSceneName);
        allocations += scope.Count();
        ++loads;
        if (!loaded) {
            state.SkipWithError("the race scene did not load (set ZD_ASSETS)");
            return;
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    ReportAllocations(state, allocations, loads);
}
BENCHMARK(BM_LoadRaceSceneCold)->Unit(benchmark::kMillisecond);

void BM_LoadRaceSceneWarm(benchmark::State& state) {
    auto engine = zd::bench::MakeDriveBenchEngine();
    if (!PrepareDriveEngine(*engine, zd::DefaultAssetsFolder()) || !engine->LoadSceneNow(kDriveSceneName)) {
        state.SkipWithError("the race scene did not load (set ZD_ASSETS)");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t loads = 0;
    for (auto _ : state) {
        zd::bench::AllocationScope scope;
        benchmark::DoNotOptimize(engine->LoadSceneNow(kDriveSceneName));
        allocations += scope.Count();
        ++loads;
    }
    ReportAllocations(state, allocations, loads);
}
BENCHMARK(BM_LoadRaceSceneWarm)->Unit(benchmark::kMillisecond);

}  // namespace
